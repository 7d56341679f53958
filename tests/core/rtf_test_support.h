// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The RTF tests build QTextDocuments, which need a QGuiApplication (fonts); this file gives
// the test program one before any test runs.
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace quorvex::test {

class GuiAppEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (QGuiApplication::instance())
            return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "quorvex-test";
        static char* argv[] = {name, nullptr};
        m_app = new QGuiApplication(argc, argv);
    }

private:
    QGuiApplication* m_app = nullptr;
};

inline ::testing::Environment* const guiAppEnvironment
    = ::testing::AddGlobalTestEnvironment(new GuiAppEnvironment);

} // namespace quorvex::test
