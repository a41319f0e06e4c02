// Return, Enter and Space typed into an edit field, a spin box or an editable
// combo box belong to that field: without this, the window commands bound to
// those keys (the 3D windows' Enter and Space) would take them, and a value
// typed into a dialog bar would not be taken until the focus left the field.
#pragma once

#include <QObject>

class CTextEntryKeys : public QObject {
public:
    explicit CTextEntryKeys(QObject* pParent) : QObject(pParent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
