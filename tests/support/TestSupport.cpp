#include "TestSupport.h"

#include "catalog/TableCatalog.h"

#include <QFileInfo>

namespace quorvex::test {

QString corporaPath(const QString& relative)
{
    const QString path = QStringLiteral(QUORVEX_CORPORA_DIR "/") + relative;
    return QFileInfo::exists(path) ? path : QString();
}

QString testDataPath(const QString& relative)
{
    return QStringLiteral(QUORVEX_TEST_DATA_DIR "/") + relative;
}

} // namespace quorvex::test

namespace quorvex {

void PrintTo(TableId table, std::ostream* os)
{
    *os << tableInfo(table).title.toStdString();
}

} // namespace quorvex
