// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTableView;
class QAbstractItemView;

namespace quorvex {

// The number of columns of a list (the item count of its header).
int GetGadgetColumnCount(const QAbstractItemView* list);

// Gives the master list its look: blue text on a transparent background over a light
// watermark picture tiled across the whole list.
void LoadListIconImage(QTableView* list);

} // namespace quorvex
