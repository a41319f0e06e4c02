// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt start and save dialogs of the profiles, driven through their controls.
#include "QtProfileDialogs.h"
#include "ShellTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// Fixture that drives the Qt dialogs themselves: m_qt's prepare hook receives each dialog before
// it runs, and m_strShown records that dialog's object name.
class QtProfileDialogsTest : public ShellTest {
protected:
    // The next dialog runs fnAct on its controls once it is shown, then its
    // button (buttonOk or buttonCancel) is clicked.
    void Answer(std::function<void(QDialog*)> fnAct, const char* szButton = "buttonOk")
    {
        // The hook stays in place for every dialog shown until the next Answer replaces it.
        m_qt.m_fnPrepare = [this, fnAct, szButton](QDialog* pDialog) {
            m_strShown = pDialog->objectName();
            // Deferred by a zero timer so the actions and the button click run once the dialog's
            // own event loop is running.
            QTimer::singleShot(0, pDialog, [pDialog, fnAct, szButton] {
                if (fnAct)
                    fnAct(pDialog);
                pDialog->findChild<QAbstractButton*>(szButton)->click();
            });
        };
    }
    static void Click(QDialog* pDialog, const char* szName)
    {
        pDialog->findChild<QAbstractButton*>(szName)->click();
    }

    CQtProfileDialogs m_qt;
    QString m_strShown;
};

TEST_F(QtProfileDialogsTest, StartDialogAnswersTheChosenWay)
{
    QString name;
    Answer([](QDialog* d) { Click(d, "radioLastUsed"); });
    // Opened at the predefined choice, a click on the last-used radio button changes the answer.
    EXPECT_EQ(m_qt.StartProfile(CProfileDialogs::StartChoice::Predefined, Dir(), name),
              CProfileDialogs::StartChoice::LastUsed);
    EXPECT_EQ(m_strShown, "c187");

    // With no action, OK returns the choice the dialog was opened at.
    Answer({});   // opened at the current choice
    EXPECT_EQ(m_qt.StartProfile(CProfileDialogs::StartChoice::Predefined, Dir(), name),
              CProfileDialogs::StartChoice::Predefined);

    // Cancel answers Cancelled, whatever the dialog was opened at.
    Answer({}, "buttonCancel");
    EXPECT_EQ(m_qt.StartProfile(CProfileDialogs::StartChoice::Predefined, Dir(), name),
              CProfileDialogs::StartChoice::Cancelled);
}

// Two user profile files appear in the list by their bare names, and the chosen one comes back
// through the name argument.
TEST_F(QtProfileDialogsTest, StartDialogOffersTheStoredUserProfiles)
{
    const QString folder = ProgramPaths::InProgramFolder("Profile");
    WriteProfile("TonaroUserProfil-Anna.ini");
    WriteProfile("TonaroUserProfil-Ben.ini");
    QStringList offered;
    QString name;
    Answer([&offered](QDialog* d) {
        Click(d, "radioUser");
        auto* list = d->findChild<QComboBox*>("comboUser");
        list->hidePopup();
        for (int i = 0; i < list->count(); ++i)
            offered << list->itemText(i);
        list->setCurrentIndex(list->findText("Ben"));
    });
    EXPECT_EQ(m_qt.StartProfile(CProfileDialogs::StartChoice::Predefined, folder, name),
              CProfileDialogs::StartChoice::UserProfile);
    EXPECT_EQ(offered, (QStringList{"Anna", "Ben"}));
    EXPECT_EQ(name, "Ben");
}

// With an empty profile folder the user profile radio button is disabled and a label points to
// saving a profile.
TEST_F(QtProfileDialogsTest, WithoutAStoredUserProfileTheChoiceIsNotOfferedAndSaysWhy)
{
    const QString folder = ProgramPaths::InProgramFolder("Profile");
    bool bOwnEnabled = true;
    QString hint;
    QString name;
    Answer([&](QDialog* d) {
        bOwnEnabled = d->findChild<QAbstractButton*>("radioUser")->isEnabled();
        if (auto* label = d->findChild<QLabel*>("noUserProfile"))
            hint = label->text();
    });
    // Asked to open at the user profile choice, it opens at the predefined one.
    EXPECT_EQ(m_qt.StartProfile(CProfileDialogs::StartChoice::UserProfile, folder, name),
              CProfileDialogs::StartChoice::Predefined);
    EXPECT_FALSE(bOwnEnabled);
    EXPECT_TRUE(hint.contains("Profil speichern")) << hint.toStdString();
}

TEST_F(QtProfileDialogsTest, PredefinedSchoolAndSaveDialogs)
{
    // The predefined dialog returns the index of the clicked profile button; OK alone returns the
    // kind it was opened at, and Cancel returns -1.
    Answer([](QDialog* d) { Click(d, "profile4"); });
    EXPECT_EQ(m_qt.PredefinedProfile(0), 4);
    EXPECT_EQ(m_strShown, "c185");
    Answer({});   // OK without a new choice keeps the current profile
    EXPECT_EQ(m_qt.PredefinedProfile(2), 2);
    Answer({}, "buttonCancel");
    EXPECT_EQ(m_qt.PredefinedProfile(2), -1);

    // The school-start dialog answers 1 when nothing is changed, and 0 once the microphone button
    // is chosen.
    Answer({});
    EXPECT_EQ(m_qt.SchoolStart(), 1);   // a music file is preselected
    EXPECT_EQ(m_strShown, "c212");
    Answer([](QDialog* d) { Click(d, "radioMicrophone"); });
    EXPECT_EQ(m_qt.SchoolStart(), 0);

    // The save dialog shows the name part of the given file, and the new name is put back between
    // the same prefix and suffix, with its space kept.
    QString file = "TonaroUserProfil-Anna.ini";
    QString shownName;
    Answer([&shownName](QDialog* d) {
        auto* edit = d->findChild<QLineEdit*>("editName");
        shownName = edit->text();
        edit->setText("Klasse 7b");
    });
    EXPECT_TRUE(m_qt.SaveProfile(file));
    EXPECT_EQ(m_strShown, "c192");
    EXPECT_EQ(shownName, "Anna");
    EXPECT_EQ(file, "TonaroUserProfil-Klasse 7b.ini");
}

} // namespace
