// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempDir.h"

#include <QDir>

// Remembers whether TONARO_HOME was set, and its value, before pointing it at a "home" folder
// inside the temporary folder; TearDown restores it.
void TempDirTest::SetUp()
{
    ASSERT_TRUE(m_tmp.isValid());
    m_dir = QDir(m_tmp.path()).absolutePath();
    // Kept apart from the value so TearDown can tell an empty value from an unset variable.
    m_hadHome = qEnvironmentVariableIsSet("TONARO_HOME");
    m_oldHome = qgetenv("TONARO_HOME");
    qputenv("TONARO_HOME", QDir(m_dir).filePath("home").toUtf8());
}

void TempDirTest::TearDown()
{
    // An unset variable is unset again rather than restored as an empty value.
    if (m_hadHome)
        qputenv("TONARO_HOME", m_oldHome);
    else
        qunsetenv("TONARO_HOME");
}

std::string TempDirTest::PathOf(const std::string& name) const
{
    return QPathOf(QString::fromStdString(name)).toStdString();
}

QString TempDirTest::QPathOf(const QString& name) const
{
    return QDir(m_dir).filePath(name);
}

std::string TestDataPath(const std::string& name)
{
    // Joins with "/", so "a.wav" gives TONARO_TEST_DATA + "/a.wav".
    return std::string(TONARO_TEST_DATA) + "/" + name;
}
