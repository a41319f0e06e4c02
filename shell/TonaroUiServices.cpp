#include "TonaroUiServices.h"

#include "FftSettingsForm.h"

#include <QApplication>

int CTonaroUiServices::FftSettingsDialog(int nCurrentIndex, int& nWindowFunction)
{
    const int index = RunFftSettingsForm(QApplication::activeWindow(), nCurrentIndex, nWindowFunction);
    return index < 0 ? kDialogCancelled : index;
}
