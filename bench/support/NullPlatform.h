// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/platform/Platform.h"

namespace quorvex::bench {

// Desktop services that show nothing and answer every question with "no".
class NullPlatform final : public HelpViewer, public MessageBoxes
{
public:
    void showTopic(QWidget*, const QString&) override { }
    void error(QWidget*, const QString&, const QString&) override { }
    void information(QWidget*, const QString&, const QString&) override { }
    SaveChoice askToSave(QWidget*, const QString&, const QString&) override
    {
        return SaveChoice::Discard;
    }
    bool confirm(QWidget*, const QString&, const QString&) override { return false; }
    int choose(QWidget*, const QString&, const QString&, const QStringList&) override { return -1; }
};

} // namespace quorvex::bench
