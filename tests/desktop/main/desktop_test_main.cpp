// SPDX-License-Identifier: GPL-3.0-or-later
// Desktop window tests need one QApplication on the X server that run-on-desktop.sh started.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
