#pragma once

#include "operations/AdjustmentFactors.h"
#include "platform/TextCodePage.h"

#include <QDialog>

#include <array>
#include <optional>

class LinkSupervision;
class ProgramPaths;
class Prompter;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class ToolsForm;

// "因子写入": writes the thirteen adjustment coefficients into the
// instrument, one factor at a time or all ticked factors in one go, for the
// chosen angle. The coefficients and the angle last used are kept in
// data/AdjData.ini.
class DataAdjustWriteForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int Timer1PeriodMs = 200;
    static constexpr int ReplyTimeoutMs = 1000;
    static constexpr int Attempts = 4;
    static constexpr int BoxMaxLength = 4;
    static constexpr int Count = AdjustmentFactors::Count;

    DataAdjustWriteForm(ToolsForm& tools, const LinkSupervision& link, Prompter& prompter,
                        const ProgramPaths& paths, TextCodePage codePage,
                        QWidget* parent = nullptr);

    // The title of every message of this dialog, "Tavrin - 提示".
    static QString MessageTitle();

    // Index = factor number 0 … 12.
    std::array<QGroupBox*, Count> Frame1{};
    std::array<QCheckBox*, Count> Check1{};
    std::array<QLineEdit*, Count> Text1{};
    std::array<QGroupBox*, Count> Frame2{};
    std::array<QPushButton*, Count> Command1{};
    QGroupBox* const Frame3;
    QCheckBox* const Check2;
    QLabel* const Label1;
    QComboBox* const Combo1;
    QPushButton* const Command2;
    QTimer* const Timer1;

    // The "写入" click of factor i.
    void WriteFactor(int factor);
    // The "写入所有选中项" click.
    void WriteAllTicked();
    bool isWriting() const { return writing_; }

    void done(int result) override;

Q_SIGNALS:
    // A write to the instrument has ended: whether every factor sent was
    // confirmed, and which were sent ("60° factor 3 = 1.023; ...").
    void written(bool succeeded, const QString& detail);

private:
    void load();
    void OnTimer1();
    void OnCheck2Clicked(bool checked);
    // The question, then the port check: the chosen angle's position when
    // the write may go ahead.
    std::optional<int> confirmWrite(const QString& question);
    // Sends the factors' frames in order, the supervision paused and the
    // dialog disabled throughout; stops at the first unconfirmed one, tells
    // the outcome and saves the file.
    void writeFactors(const QList<int>& factors, int anglePosition);
    // Rewrites data/AdjData.ini with the boxes' texts and the angle position.
    void saveAdjData();
    void refuseCoefficient(int factor);

    ToolsForm& tools_;
    const LinkSupervision& link_;
    Prompter& prompter_;
    QString adjDataPath_;
    TextCodePage codePage_;
    bool writing_ = false;
};
