// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/print/PaperSize.h"

#include <algorithm>
#include <array>

namespace quorvex {

// Chooses a page size by looking up the locale's territory in a fixed list, so en_US gives Letter
// and de_DE gives A4. The language plays no part: en_GB gives A4 too, as does a territory that is
// not listed.
QPageSize paperSizeFor(const QLocale& locale)
{
    static constexpr std::array LetterCountries{QLocale::UnitedStates, QLocale::Canada,
        QLocale::Mexico, QLocale::Philippines, QLocale::Chile, QLocale::Colombia,
        QLocale::Venezuela, QLocale::Guatemala, QLocale::CostaRica, QLocale::Panama,
        QLocale::PuertoRico, QLocale::DominicanRepublic, QLocale::ElSalvador, QLocale::Nicaragua,
        QLocale::Honduras, QLocale::Belize};
    const bool letter
        = std::find(LetterCountries.begin(), LetterCountries.end(), locale.territory())
        != LetterCountries.end();
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

} // namespace quorvex
