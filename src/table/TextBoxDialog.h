#pragma once

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;

// What the table's small one-box dialogs (rename, tolerance, find) share.
namespace TextBoxDialog {
// The caption over the box, which also names the box for screen readers;
// the box stays white whatever the desktop theme paints.
QLabel* captionBox(QDialog* dialog, QLineEdit* box, const QString& caption);

// Caption, box, then "Save" and "Cancel" side by side; Cancel rejects.
// Neither button is a default button: what Enter does in the box is each
// dialog's own rule.
void layOutWithSaveCancel(QDialog* dialog, QLabel* caption, QLineEdit* box, QPushButton* save,
                          QPushButton* cancel);
} // namespace TextBoxDialog
