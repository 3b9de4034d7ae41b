#pragma once

#include "operations/ConfigEntries.h"

#include <QDialog>

#include <array>

class LinkSupervision;
class Prompter;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class ToolsForm;

// "Instrument Configuration Download": reads the instrument's evaluation
// settings (per angle a standard-sample value and a signed tolerance, plus
// the standard-sample switch) when it opens and on "Read", and writes them
// back changed on "Downloaded ".
class SysConfigDownloadForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int Timer1PeriodMs = 310;
    static constexpr int ReadTimeoutMs = 1200;
    static constexpr int WriteTimeoutMs = 1000;
    static constexpr int WriteAttempts = 4;
    static constexpr int BoxMaxLength = 6;

    SysConfigDownloadForm(ToolsForm& tools, const LinkSupervision& link, Prompter& prompter,
                          QWidget* parent = nullptr);

    // Index 0 = 20°, 1 = 60°, 2 = 85°.
    QGroupBox* const Frame1;
    std::array<QLabel*, 3> Label1{};
    std::array<QLineEdit*, 3> Text1{};
    QGroupBox* const Frame3;
    std::array<QGroupBox*, 3> Frame4{};
    std::array<QComboBox*, 3> Combo1{};
    std::array<QLineEdit*, 3> Text2{};
    QGroupBox* const Frame2;
    QRadioButton* const Option1;
    QRadioButton* const Option2;
    QPushButton* const Command1; // "Downloaded "
    QPushButton* const Command3; // "Read"
    QPushButton* const Command2; // "Cancel"
    QTimer* const Timer1;

    // The "Read" click; also run once when the dialog is first shown.
    void Read();
    // The "Downloaded " click.
    void Download();
    bool isBusy() const { return busy_; }
    // Whether the read of the first showing has run.
    bool hasLoaded() const { return loaded_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

Q_SIGNALS:
    // A configuration write has ended: answered or not, and what was sent.
    void written(bool succeeded, const QString& detail);

private:
    void OnTimer1();
    void OnFocusLost(QLineEdit* box);
    ConfigEntries::Texts texts() const;
    void showTexts(const ConfigEntries::Texts& texts);
    void setBoxesColour(const QColor& colour);
    // Disables the dialog, its buttons and its timer while the link is busy.
    void beginBusy();
    void endBusy();

    ToolsForm& tools_;
    const LinkSupervision& link_;
    Prompter& prompter_;
    bool busy_ = false;
    bool loaded_ = false;
    bool checkingFocus_ = false;
    bool returningFocus_ = false;
};
