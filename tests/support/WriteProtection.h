// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Takes write permission on a folder away while the object lives: the folder
// becomes read-only, and a process running as root (which ignores
// permissions) gives up that override on the calling thread meanwhile, so
// writes into the folder fail as they do for a user.
#pragma once

#include <QFile>
#include <QString>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class WriteProtection {
public:
    explicit WriteProtection(const QString& strFolder) : m_strFolder(strFolder)
    {
        QFile::setPermissions(m_strFolder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_bDropped = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WriteProtection()
    {
        if (m_bDropped)
            ::syscall(SYS_capset, &m_header, m_saved);
        QFile::setPermissions(m_strFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

private:
    QString m_strFolder;
    __user_cap_header_struct m_header {};
    __user_cap_data_struct m_saved[2] {};
    bool m_bDropped = false;
};
