// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The batch tests need a QApplication on the offscreen platform, as
// tonaro-batch itself runs, so pictures drawn here and there agree.
#include "GermanInterface.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class OffscreenApplication : public ::testing::Environment {
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        PinGermanInterface();
        static int argc = 1;
        static char name[] = "batch_tests";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
    }
    void TearDown() override { delete m_app; }

private:
    QApplication* m_app = nullptr;
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new OffscreenApplication);

} // namespace
