// Small helpers of the device tree window and its dialogs: colour conversion, the side
// picture, and the modal steps (message box, colour dialog, dialog run) behind hooks so
// that window tests can answer them without a person.
#pragma once

#include "devices/uDevTree.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

// The program's 0x00BBGGRR colours and Qt colours.
QColor BgrToColor(TColor aColor);
TColor ColorToBgr(const QColor& aColor);

// A message box with the application title; flags and result as AppMessageBox.
int DevMessageBox(QWidget* aOwner, const QString& aText, int aFlags = 0);
// A dialog refusing its OK: says why (no message for an empty text), then selects the
// field's text and puts the focus there so the user can type the correction at once.
void RefuseField(QWidget* aDialog, QWidget* aField, const QString& aText, int aFlags = 0);
// The texts of the five break actions, in the order of their stored values.
class QComboBox;
void SetBreakActionTexts(QComboBox* aBox);
// The serial line fields of the port dialogs: the port names offered (COM1 to COM32,
// then the serial devices this machine has; any other name may be typed), three parity
// entries (texts by SetParityTexts) and the stop bits "1", "1.5", "2".
void FillSerialLineChoices(QComboBox* aPort, QComboBox* aParity, QComboBox* aStopBit);
// The translated "None", "Odd", "Even".
void SetParityTexts(QComboBox* aParity);
// aIndex when the box has such an entry, else -1 (no selection): for stored values that a
// hand edit may have put out of range.
int ValidIndex(const QComboBox* aBox, int aIndex);

// The dialogs' common frame: the side picture on the left; on the right aFields (filled
// by the dialog), then space, then OK and Cancel at the bottom right. OK is the default
// button; Cancel rejects.
class QPushButton;
class QVBoxLayout;
void LayOutSideDialog(QDialog* aDialog, QVBoxLayout* aFields, QPushButton* aOK,
                      QPushButton* aCancel);
// The colour dialog; true and the colour in aColor when the user chose one.
bool DevPickColor(QWidget* aOwner, TColor& aColor);
// Runs a modal dialog; returns QDialog::Accepted or Rejected.
int DevExecDialog(QDialog& aDialog);

using TDevMessageHook = std::function<int(QWidget* aOwner, const QString& aText, int aFlags)>;
using TDevColorHook = std::function<bool(QWidget* aOwner, TColor& aColor)>;
using TDevDialogHook = std::function<int(QDialog& aDialog)>;
// Null hooks restore the real windows.
void SetDevMessageHook(TDevMessageHook aHook);
void SetDevColorHook(TDevColorHook aHook);
void SetDevDialogHook(TDevDialogHook aHook);

// The picture on the left of the dialogs. The main window hands in its own; until then a
// plain drawn panel stands in.
QPixmap DialogSidePixmap();
// A label showing that picture down the whole left edge of a dialog.
class QLabel;
QLabel* NewSidePicture(QWidget* aParent);
void SetDialogSidePixmap(const QPixmap& aPixmap);
