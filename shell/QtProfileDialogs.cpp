// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtProfileDialogs.h"

#include "ProfileSettings.h"
#include "ProgramPictures.h"
#include "UiServices.h"
#include "resource_ids.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Title()
{
    // The window title shared by the start dialog (c187) and the school start dialog (c212).
    return QCoreApplication::translate("QtProfileDialogs", "Willkommen bei Tonaro ...");
}

// OK and "Abbrechen"; OK runs fnOk, which closes the dialog when it returns true.
QDialogButtonBox* OkCancel(QDialog& dialog, std::function<bool()> fnOk = {})
{
    auto* box = new QDialogButtonBox(&dialog);
    // OK has the accept role, so pressing it emits the box's accepted signal; the lambda below
    // handles that signal instead of accepting directly.
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("buttonOk"));
    ok->setDefault(true);
    box->addButton(QCoreApplication::translate("QtProfileDialogs", "Abbrechen"), QDialogButtonBox::RejectRole)->setObjectName(
        QStringLiteral("buttonCancel"));
    // Capturing the dialog by reference holds because the dialog is also the connection's context,
    // so the connection ends when the dialog is destroyed; an empty fnOk accepts at once.
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, [&dialog, fnOk] {
        if (!fnOk || fnOk())
            dialog.accept();
    });
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return box;
}

QLabel* Picture(QDialog& dialog, int nBitmap, int nSize)
{
    // The label is a child of the dialog, which owns it and deletes it.
    auto* label = new QLabel(&dialog);
    label->setPixmap(ProgramPicture(nBitmap, QSize(nSize, nSize)));
    return label;
}

} // namespace

int CQtProfileDialogs::Run(QDialog& dialog)
{
    // The optional hook sees the fully built dialog just before it runs modally; exec then returns
    // QDialog::Accepted or Rejected.
    if (m_fnPrepare)
        m_fnPrepare(&dialog);
    return dialog.exec();
}

CProfileDialogs::StartChoice CQtProfileDialogs::StartProfile(StartChoice eCurrent, const QString& strProfileFolder,
                                                             QString& strName)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("c187"));
    dialog.setWindowTitle(Title());
    // The program picture sits on the left, aligned to the top; the question, the three choices,
    // the profile list and the buttons are stacked in a column beside it.
    auto* layout = new QHBoxLayout(&dialog);
    layout->addWidget(Picture(dialog, Res::kBmpProgram, 96), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    layout->addLayout(column);
    column->addWidget(new QLabel(QCoreApplication::translate("QtProfileDialogs", "Mit welcher Oberfläche wollen Sie beginnen ?"), &dialog));
    auto* lastUsed = new QRadioButton(QCoreApplication::translate("QtProfileDialogs", "zuletzt verwendete Einstellungen"), &dialog);
    auto* predefined = new QRadioButton(QCoreApplication::translate("QtProfileDialogs", "ein vordefiniertes Profil verwenden"), &dialog);
    auto* own = new QRadioButton(QCoreApplication::translate("QtProfileDialogs", "ein eigenes Profil verwenden"), &dialog);
    lastUsed->setObjectName(QStringLiteral("radioLastUsed"));
    predefined->setObjectName(QStringLiteral("radioPredefined"));
    own->setObjectName(QStringLiteral("radioUser"));
    auto* list = new QComboBox(&dialog);
    list->setObjectName(QStringLiteral("comboUser"));
    // The combo is editable, so its text field can be typed into; typing is caught below and
    // answered with a hint.
    list->setEditable(true);
    for (QWidget* w : {static_cast<QWidget*>(lastUsed), static_cast<QWidget*>(predefined),
                       static_cast<QWidget*>(own), static_cast<QWidget*>(list)})
        column->addWidget(w);
    // Without a stored profile of one's own the choice would lead to an empty
    // list: it is not offered, and the line below says how to make one.
    if (CProfileSettings::ListUserProfiles(strProfileFolder).isEmpty()) {
        own->setEnabled(false);
        auto* none = new QLabel(QCoreApplication::translate("QtProfileDialogs", "Noch kein eigenes Profil gespeichert: Wählen Sie ein vordefiniertes "
                                               "Profil, richten Sie Fenster und Einstellungen ein und speichern Sie "
                                               "es unter Einstellungen > Profil speichern."),
                                &dialog);
        none->setObjectName(QStringLiteral("noUserProfile"));
        none->setWordWrap(true);
        column->addWidget(none);
        // A request for UserProfile then falls back to Predefined, so a disabled button is never
        // preselected.
        if (eCurrent == StartChoice::UserProfile)
            eCurrent = StartChoice::Predefined;
    }

    auto fill = [list, strProfileFolder] {
        // The blocker keeps clear and addItems from emitting the combo's signals; clearing the
        // edit text leaves no profile picked, so OK is refused until the user chooses one.
        const QSignalBlocker block(list);
        list->clear();
        list->addItems(CProfileSettings::ListUserProfiles(strProfileFolder));
        list->setEditText(QString());
    };
    (eCurrent == StartChoice::LastUsed ? lastUsed : eCurrent == StartChoice::UserProfile ? own : predefined)
        ->setChecked(true);
    // LastUsed selects the first button, UserProfile the third, and Predefined or Cancelled the
    // second; the list shows only with the third.
    list->setVisible(own->isChecked());
    if (own->isChecked())
        fill();
    // The buttons share a parent and are auto-exclusive, so checking another choice unchecks the
    // own-profile button, and this handler hides the list.
    QObject::connect(lastUsed, &QRadioButton::toggled, list, [list](bool on) { if (on) list->hide(); });
    QObject::connect(predefined, &QRadioButton::toggled, list, [list](bool on) { if (on) list->hide(); });
    // Choosing the own profile refills the list from the folder every time and opens it at once.
    QObject::connect(own, &QRadioButton::toggled, list, [list, fill](bool on) {
        if (!on)
            return;
        list->show();
        fill();
        list->showPopup();
    });
    // Only stored profiles can be chosen; a typed name is answered with a hint.
    QObject::connect(list->lineEdit(), &QLineEdit::textEdited, list, [list, fill] {
        // textEdited fires only when the user types, not on the setEditText inside fill, so
        // refilling here does not loop; the typed text is cleared and the list reopens.
        Ui().MessageBox(QCoreApplication::translate("QtProfileDialogs", 
                            "Bitte wählen Sie ein bereits gespeichertes Profil aus der Dropdownliste aus.\n"
                            "Wenn Sie eine neues Profil erstellen wollen, rufen Sie ein vordefiniertes Profil auf, "
                            "ändern sie die Fenster und Einstellungen und speichern Sie dann das Profil unter dem "
                            "Menüpunkt Einstellungen> Profil speichern."),
                        kProgramCaption, MsgIcon::None, MsgButtons::Ok);
        fill();
        list->showPopup();
    });
    column->addWidget(OkCancel(dialog, [own, list] {
        // OK passes unless the own profile is chosen with an empty name; in that case the message
        // shows, and returning false keeps the dialog open.
        if (!own->isChecked() || !list->currentText().isEmpty())
            return true;
        Ui().MessageBox(QCoreApplication::translate("QtProfileDialogs", "Bitte wählen Sie ein gespeichertes Profil aus der Liste aus."),
                        kProgramCaption, MsgIcon::Information, MsgButtons::Ok);
        return false;
    }));

    if (Run(dialog) != QDialog::Accepted)
        return StartChoice::Cancelled;
    if (lastUsed->isChecked())
        return StartChoice::LastUsed;
    if (predefined->isChecked())
        return StartChoice::Predefined;
    // strName is written only for a user profile, and only after OK.
    strName = list->currentText();
    return StartChoice::UserProfile;
}

int CQtProfileDialogs::PredefinedProfile(int nCurrentKind)
{
    struct Choice {
        const char* szCaption;
        int nBitmap;
        int nKind;
    };
    // The captions are only marked for translation here; each is translated when its button is
    // labelled.
    static const Choice kChoices[] = {
        {QT_TRANSLATE_NOOP("QtProfileDialogs", "Standard"), Res::kBmpStandard, kProfileStandard},       {QT_TRANSLATE_NOOP("QtProfileDialogs", "Musiker"), Res::kBmpMusiker, kProfileMusiker},
        {QT_TRANSLATE_NOOP("QtProfileDialogs", "Analytiker"), Res::kBmpAnalytiker, kProfileAnalytiker}, {QT_TRANSLATE_NOOP("QtProfileDialogs", "Komplett"), Res::kBmpKomplett, kProfileKomplett},
        {QT_TRANSLATE_NOOP("QtProfileDialogs", "Oberschule"), Res::kBmpOberschule, kProfileOberschule}, {QT_TRANSLATE_NOOP("QtProfileDialogs", "Grundschule"), Res::kBmpGrundschule, kProfileGrundschule},
    };
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("c185"));
    dialog.setWindowTitle(QCoreApplication::translate("QtProfileDialogs", "Auswahl eines Standardprofils"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* head = new QHBoxLayout;
    head->addWidget(Picture(dialog, Res::kBmpProgram, 64));
    head->addWidget(new QLabel(QCoreApplication::translate("QtProfileDialogs", "Welches der vordefinierten Standardprofile\nsoll geöffnet werden ?"),
                               &dialog), 1);
    layout->addLayout(head);
    auto* grid = new QGridLayout;
    auto* group = new QButtonGroup(&dialog);
    // Six buttons in two rows of three (row i / 3, column i % 3); each button's group id and
    // object name carry its profile kind, so the checked id is the kind itself.
    for (int i = 0; i < 6; ++i) {
        auto* button = new QToolButton(&dialog);
        button->setObjectName(QStringLiteral("profile%1").arg(kChoices[i].nKind));
        button->setText(QCoreApplication::translate("QtProfileDialogs", kChoices[i].szCaption));
        button->setIcon(ProgramPicture(kChoices[i].nBitmap, QSize(96, 72)));
        button->setIconSize(QSize(96, 72));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setCheckable(true);
        // A current kind that matches no entry, such as 6 or 7, leaves all six buttons unchecked.
        button->setChecked(kChoices[i].nKind == nCurrentKind);
        group->addButton(button, kChoices[i].nKind);
        grid->addWidget(button, i / 3, i % 3);
    }
    layout->addLayout(grid);
    layout->addWidget(OkCancel(dialog));
    if (Run(dialog) != QDialog::Accepted)
        return -1;
    // The group is exclusive, so at most one id is checked; with none checked, checkedId is -1 and
    // the current kind comes back unchanged.
    return group->checkedId() >= 0 ? group->checkedId() : nCurrentKind;
}

int CQtProfileDialogs::SchoolStart()
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("c212"));
    dialog.setWindowTitle(Title());
    auto* layout = new QHBoxLayout(&dialog);
    layout->addWidget(Picture(dialog, Res::kBmpProgram, 96), 0, Qt::AlignTop);
    // In this grid the question spans both columns of row 0, each choice sits in column 0 with its
    // explain button beside it, and the buttons fill row 3.
    auto* column = new QGridLayout;
    layout->addLayout(column);
    column->addWidget(new QLabel(QCoreApplication::translate("QtProfileDialogs", "Wie soll es losgehen ?"), &dialog), 0, 0, 1, 2);
    auto* file = new QRadioButton(QCoreApplication::translate("QtProfileDialogs", "ein Musikstück aussuchen"), &dialog);
    auto* mic = new QRadioButton(QCoreApplication::translate("QtProfileDialogs", "Musik mit dem Mikrofon aufzeichnen"), &dialog);
    file->setObjectName(QStringLiteral("radioFile"));
    mic->setObjectName(QStringLiteral("radioMicrophone"));
    // The music file is preselected, so OK without a change returns 1.
    file->setChecked(true);
    auto explain = [&dialog](const QString& name, const QString& text) {
        auto* button = new QToolButton(&dialog);
        button->setObjectName(name);
        button->setIcon(ProgramPicture(Res::kBmpSchoolChoice, QSize(24, 24)));
        button->setIconSize(QSize(24, 24));
        // The text is captured by value, so the button can still show it on any later click, after
        // explain has returned.
        QObject::connect(button, &QToolButton::clicked, &dialog, [text] {
            Ui().MessageBox(text, kProgramCaption, MsgIcon::Information, MsgButtons::Ok);
        });
        return button;
    };
    column->addWidget(file, 1, 0);
    column->addWidget(explain(QStringLiteral("explainFile"),
                              QCoreApplication::translate("QtProfileDialogs", "In dieser Einstellung wird eine Musikdatei im WAV-Format,\n deren "
                                             "Name und Ort abgefragt wird, geladen. \nDiese kann dann abgespielt "
                                             "und untersucht werden.")),
                      1, 1);
    column->addWidget(mic, 2, 0);
    column->addWidget(explain(QStringLiteral("explainMicrophone"),
                              QCoreApplication::translate("QtProfileDialogs", "In dieser Einstellung werden die Töne, die vom Mikrofon kommen, "
                                             "untersucht.\n Dazu muss ein Mikrofon an die Soundkarte des Computers "
                                             "angeschlossen sein.")),
                      2, 1);
    column->addWidget(OkCancel(dialog), 3, 0, 1, 2);
    if (Run(dialog) != QDialog::Accepted)
        return -1;
    return file->isChecked() ? 1 : 0;
}

bool CQtProfileDialogs::SaveProfile(QString& strFileName)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("c192"));
    dialog.setWindowTitle(QCoreApplication::translate("QtProfileDialogs", "Einstellungen speichern ..."));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(
        new QLabel(QCoreApplication::translate("QtProfileDialogs", "Bitte geben Sie einen Namen für das zu speichernde Profil an "), &dialog));
    // The name field starts from the name held in the incoming file name.
    auto* name = new QLineEdit(CProfileSettings::UserProfileName(strFileName), &dialog);
    name->setObjectName(QStringLiteral("editName"));
    auto* file = new QLabel(strFileName, &dialog);
    file->setObjectName(QStringLiteral("textFile"));
    // Each edit recomputes the shown file name from the typed name; if the name is never edited,
    // the label keeps the incoming file name.
    QObject::connect(name, &QLineEdit::textChanged, file,
                     [file](const QString& text) { file->setText(CProfileSettings::UserProfileFile(text)); });
    layout->addWidget(name);
    layout->addWidget(file);
    layout->addWidget(new QLabel(
        QCoreApplication::translate("QtProfileDialogs", "Gespeichert werden:\n- Art und Position der geöffneten Fenster\n- Parameter der Module"),
        &dialog));
    layout->addWidget(OkCancel(dialog));
    if (Run(dialog) != QDialog::Accepted)
        return false;
    // The label text is the result, so OK without an edit returns strFileName unchanged; Cancel
    // leaves it untouched and returns false.
    strFileName = file->text();
    return true;
}
