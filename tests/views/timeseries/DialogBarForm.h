// Dialog bar 177 ("c177", controls named "c" + their numbers) from resources/ui.
#pragma once

class QWidget;

QWidget* MakeDialogBar177(QWidget* pParent);
