// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaveTarget.h"

#include "FileFilter.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace SaveTarget {

QString FormatOfName(const QString& strPath, const QStringList& aWritable)
{
    // suffix() takes the text after the last dot, so "a.b.PNG" yields "png".
    QString strExt = QFileInfo(strPath).suffix().toLower();
    if (strExt == QLatin1String("jpeg"))
        strExt = QStringLiteral("jpg");
    return aWritable.contains(strExt) ? strExt : QString();
}

Target Resolve(const FileDialogResult& answer, const QString& strFilter, const QStringList& aWritable)
{
    Target target;
    target.m_strPath = answer.m_strPath;
    target.m_strFormat = FormatOfName(answer.m_strPath, aWritable);
    if (!target.m_strFormat.isEmpty()) {
        target.m_bOk = true;
        return target;
    }
    // A name with a dot of its own ("Aufnahme 12.05.2026", "bild.wmf") keeps
    // it: the chosen filter's extension follows.
    const std::vector<FileFilter> aFilters = FileFilters::Parse(strFilter);
    // The filter index counts from 1 and is clamped to the filters that exist. With no filters it
    // becomes 1, and no extension is taken.
    const int nIndex = std::clamp(answer.m_nFilterIndex, 1, std::max(1, static_cast<int>(aFilters.size())));
    QString strExt = aFilters.empty() ? QString() : FileFilters::ExtensionOf(aFilters[static_cast<size_t>(nIndex - 1)]);
    // A filter whose extension is not writable ("*.*" gives none) falls back to the first writable
    // format. If aWritable is empty, strExt is kept as found.
    if (!aWritable.contains(strExt) && !aWritable.isEmpty())
        strExt = aWritable.front();
    // A trailing dot is dropped, so "bild." becomes "bild.png" rather than "bild..png". With "png"
    // chosen, "Aufnahme 12.05.2026" becomes "Aufnahme 12.05.2026.png".
    if (target.m_strPath.endsWith(QLatin1Char('.')))
        target.m_strPath.chop(1);
    target.m_strPath += QLatin1Char('.') + strExt;
    target.m_strFormat = strExt;
    // The name changed after the dialog's own overwrite check, so an existing file is asked about
    // here. Answering No gives m_bOk false, with path and format still filled in.
    target.m_bOk = !QFileInfo::exists(target.m_strPath) ||
                   Ui().MessageBox(
                       QCoreApplication::translate("SaveTarget", "Die Datei\n%1\nexistiert bereits. Wollen Sie sie ersetzen?").arg(target.m_strPath),
                       kProgramCaption, MsgIcon::Question, MsgButtons::YesNo) == IDYES;
    return target;
}

} // namespace SaveTarget
