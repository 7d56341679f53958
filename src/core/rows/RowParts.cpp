#include "rows/RowParts.h"

#include "rows/RowBuilders.h"

namespace quorvex::rowparts {

int column(TableId table, const char* name)
{
    return tableInfo(table).columnIndex(QString::fromLatin1(name));
}

void applyListColours(ListRow& row)
{
    const int visible = row.cellCount - 1; // the record cell is hidden
    for (int c = 0; c < visible; ++c)
        row.foreground[std::size_t(c)] = c == 0 ? ListColours::First
            : c == 1                            ? ListColours::Second
                                                : ListColours::Other;
}

} // namespace quorvex::rowparts
