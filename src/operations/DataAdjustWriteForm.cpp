/*
 * A modal dialog with thirteen factor rows, each with a tick, a coefficient box and a write
 * button, plus a select-all tick, an angle list and a write-all button. `load` fills the boxes
 * from the coefficient file and starts `Timer1`, which keeps the angle list enabled only while the
 * link reports a VK300. Both write paths validate coefficients and ask through `confirmWrite`.
 * `writeFactors` then sends one frame per factor with supervision paused, reports through
 * `written` and the prompter, and saves every box back to the file. `writing_` blocks both buttons
 * and closing while a sequence runs.
 */
#include "operations/DataAdjustWriteForm.h"

#include "link/LinkSupervision.h"
#include "link/ToolsForm.h"
#include "operations/AdjDataFile.h"
#include "operations/EntryBoxFilter.h"
#include "operations/EntryLengthLimit.h"
#include "operations/InstrumentModels.h"
#include "operations/NumericText.h"
#include "platform/AppTitle.h"
#include "platform/ProgramPaths.h"
#include "platform/Prompter.h"
#include "platform/Translated.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Factors 0 to 6 fill rows 0 to 6 of the left pair of columns, and factors 7 to 12 fill rows 0 to
// 5 of the right pair.
constexpr int FactorsInLeftColumn = 7;

const QString InvalidCoefficient =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "  无效的的因子系数！  "));
const QString AngleCaption = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "角度选择："));
const QString PortNotOpen = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "通信端未打开！"));
const QString WriteDone =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "    因子调整系数写入已完成！    "));
const QString WriteFailed =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "    因子调整系数写入失败！    "));
const QString NothingTicked = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "  无选中项！  "));
const QString ChooseAngle =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "  请选择写入数据的角度！  "));
} // namespace

// Shared by every prompt this dialog shows.
QString DataAdjustWriteForm::MessageTitle() {
    return AppTitle + tr(" - 提示");
}

DataAdjustWriteForm::DataAdjustWriteForm(ToolsForm& tools, const LinkSupervision& link,
                                         Prompter& prompter, const ProgramPaths& paths,
                                         TextCodePage codePage, QWidget* parent)
    : QDialog(parent), Frame3(new QGroupBox(this)), Check2(new QCheckBox(tr("全选"), Frame3)),
      Label1(new QLabel(Translated(AngleCaption), Frame3)), Combo1(new QComboBox(Frame3)),
      Command2(new QPushButton(tr("写入所有选中项"), Frame3)), Timer1(new QTimer(this)),
      tools_(tools), link_(link), prompter_(prompter), adjDataPath_(paths.adjustmentFactors()),
      codePage_(std::move(codePage)) {
    setObjectName(QStringLiteral("DataAdjustWriteForm"));
    setWindowTitle(tr("因子写入"));
    setModal(true);

    auto* factors = new QGridLayout;
    for (int i = 0; i < Count; ++i) {
        Frame1[i] = new QGroupBox(Translated(AdjustmentFactors::caption(i)), this);
        Frame1[i]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
        Check1[i] = new QCheckBox(tr("输入因子调整系数（0--20）："), Frame1[i]);
        Check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        // "5" is the design value, which stays when the file cannot be read.
        Text1[i] = new QLineEdit(QStringLiteral("5"), Frame1[i]);
        QLineEdit* box = Text1[i];
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setAccessibleName(AdjustmentFactors::caption(i));
        box->setAlignment(Qt::AlignCenter);
        EntryLengthLimit::install(box, BoxMaxLength);
        // The key filter ignores the selection flag. Texts loaded from the file can still be
        // non-numbers, so each write checks them again.
        EntryBoxFilter::install(box, [](QChar typed, const QString& text, bool) {
            return NumericText::acceptsDecimalKey(typed, text);
        });
        auto* inFrame = new QHBoxLayout(Frame1[i]);
        inFrame->addWidget(Check1[i]);
        inFrame->addWidget(box);

        Frame2[i] = new QGroupBox(this);
        Frame2[i]->setObjectName(QStringLiteral("Frame2_%1").arg(i));
        Command1[i] = new QPushButton(tr("写入"), Frame2[i]);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setAutoDefault(false);
        // `i` is captured by value, so each button writes its own factor.
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { WriteFactor(i); });
        auto* buttonFrame = new QHBoxLayout(Frame2[i]);
        buttonFrame->addWidget(Command1[i]);

        // For example, factor 9 lands in row 2, columns 2 and 3.
        const int row = i % FactorsInLeftColumn;
        const int column = i < FactorsInLeftColumn ? 0 : 2;
        factors->addWidget(Frame1[i], row, column);
        factors->addWidget(Frame2[i], row, column + 1);
    }

    Frame3->setObjectName(QStringLiteral("Frame3"));
    Check2->setObjectName(QStringLiteral("Check2"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1->setObjectName(QStringLiteral("Combo1"));
    for (const QString& name : AdjustmentFactors::angleNames())
        Combo1->addItem(Translated(name));
    // Position -1 leaves nothing chosen and `currentText` empty, which `WriteAllTicked` treats as
    // "no angle".
    Combo1->setCurrentIndex(AdjustmentFactors::NoAngle);
    Combo1->setAccessibleName(AngleCaption);
    Label1->setBuddy(Combo1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    connect(Check2, &QCheckBox::clicked, this, &DataAdjustWriteForm::OnCheck2Clicked);
    connect(Command2, &QPushButton::clicked, this, &DataAdjustWriteForm::WriteAllTicked);
    auto* bottom = new QHBoxLayout(Frame3);
    bottom->addWidget(Check2);
    bottom->addStretch();
    bottom->addWidget(Label1);
    bottom->addWidget(Combo1);
    bottom->addWidget(Command2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(factors);
    layout->addWidget(Frame3);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer keeps the list's enabled state following the model the link reports while the
    // dialog is open.
    Timer1->setInterval(Timer1PeriodMs);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &DataAdjustWriteForm::OnTimer1);
    // This runs last, because `load` needs `Combo1`'s items and the timer set up.
    load();
}

void DataAdjustWriteForm::load() {
    // A missing or unreadable file leaves the design values: "5" in every
    // box and no angle chosen.
    if (const std::optional<AdjData> data = AdjDataFile::read(adjDataPath_, codePage_)) {
        for (int i = 0; i < Count; ++i)
            EntryLengthLimit::setText(Text1[i], data->coefficients[i]);
        const int position = data->anglePosition;
        // A position the list does not have leaves the angle unchosen, for
        // every model; otherwise a VK100S always measures at 60°.
        if (position >= AdjustmentFactors::NoAngle && position < AdjustmentFactors::AngleCount) {
            Combo1->setCurrentIndex(position);
            if (link_.InstrumentModel() == InstrumentModels::VK100S)
                Combo1->setCurrentIndex(AdjustmentFactors::Angle60);
        }
    }
    Timer1->start();
    // Called at once, so the list's enabled state does not wait one timer period.
    OnTimer1();
}

void DataAdjustWriteForm::OnTimer1() {
    Combo1->setEnabled(link_.InstrumentModel() == InstrumentModels::VK300);
}

void DataAdjustWriteForm::OnCheck2Clicked(bool checked) {
    // `clicked` fires only on user clicks, so ticking single boxes leaves `Check2` as it is and
    // does not come here.
    for (QCheckBox* tick : Check1)
        tick->setChecked(checked);
}

void DataAdjustWriteForm::refuseCoefficient(int factor) {
    prompter_.tell(MessageTitle(), Translated(InvalidCoefficient));
    Text1[factor]->setFocus();
}

void DataAdjustWriteForm::WriteFactor(int factor) {
    // A single write does not require an angle to be chosen; with none chosen, the question shows
    // no angle name, and the frame goes out with the 60° code.
    if (writing_ || factor < 0 || factor >= Count)
        return;
    const QString coefficient = Text1[factor]->text();
    if (!AdjustmentFactors::isValidCoefficient(coefficient)) {
        refuseCoefficient(factor);
        return;
    }
    const QString question =
        tr("确定要写入“%1因子%2”到仪器？").arg(Combo1->currentText()).arg(factor);
    const std::optional<int> anglePosition = confirmWrite(question);
    if (anglePosition)
        writeFactors({factor}, *anglePosition);
}

void DataAdjustWriteForm::WriteAllTicked() {
    if (writing_)
        return;
    QList<int> ticked;
    for (int i = 0; i < Count; ++i) {
        if (!Check1[i]->isChecked())
            continue;
        // The first ticked box with an invalid text stops the whole write before anything is sent,
        // and the focus moves to that box.
        if (!AdjustmentFactors::isValidCoefficient(Text1[i]->text())) {
            refuseCoefficient(i);
            return;
        }
        ticked.append(i);
    }
    if (ticked.isEmpty()) {
        prompter_.tell(MessageTitle(), Translated(NothingTicked));
        return;
    }
    // Empty text means position -1, meaning no angle was chosen.
    if (Combo1->currentText().isEmpty()) {
        prompter_.tell(MessageTitle(), Translated(ChooseAngle));
        return;
    }
    const QString question = tr("确定要写入“%1”因子系数到仪器？").arg(Combo1->currentText());
    const std::optional<int> anglePosition = confirmWrite(question);
    if (!anglePosition)
        return;
    writeFactors(ticked, *anglePosition);
}

std::optional<int> DataAdjustWriteForm::confirmWrite(const QString& question) {
    if (prompter_.ask(MessageTitle(), question, PromptButtons::YesNo, PromptIcon::Question) !=
        PromptAnswer::Yes)
        return std::nullopt;
    // The angle is read after the Yes answer, and the port is checked only after the user has
    // confirmed.
    const int anglePosition = Combo1->currentIndex();
    if (!tools_.isPortOpen()) {
        prompter_.tell(MessageTitle(), Translated(PortNotOpen));
        return std::nullopt;
    }
    return anglePosition;
}

void DataAdjustWriteForm::writeFactors(const QList<int>& factors, int anglePosition) {
    // One pause around the whole sequence, so that no handshake comes
    // between the factors, nor before the outcome has been told.
    writing_ = true;
    tools_.PauseSupervision();
    setEnabled(false);
    // As the frame carries it: any position but 20° and 85° goes out as 60°.
    const quint8 code = AdjustmentFactors::angleCode(anglePosition);
    // The label is derived from the code that is actually sent, so position -1 is reported as
    // "60°".
    const QString angle = code == 0xA1   ? QStringLiteral("20°")
                          : code == 0xA3 ? QStringLiteral("85°")
                                         : QStringLiteral("60°");
    QStringList sent;
    bool allConfirmed = true;
    for (int factor : factors) {
        const QString coefficient = Text1[factor]->text();
        // Each factor is listed before it is sent, so on failure the report ends with the factor
        // that was not confirmed.
        sent << QStringLiteral("%1 factor %2 = %3").arg(angle).arg(factor).arg(coefficient);
        if (!tools_
                 .SendWithRetries(AdjustmentFactors::writeFrame(factor, anglePosition, coefficient),
                                  AwaitedReply::Done, ReplyTimeoutMs, Attempts)
                 .answered()) {
            // The factors before it stay written; the ones after it are not sent.
            allConfirmed = false;
            Q_EMIT written(false, sent.join(QStringLiteral("; ")));
            prompter_.tell(MessageTitle(), Translated(WriteFailed));
            break;
        }
    }
    if (allConfirmed) {
        Q_EMIT written(true, sent.join(QStringLiteral("; ")));
        prompter_.tell(MessageTitle(), Translated(WriteDone));
    }
    // The file is saved whether the write succeeded or failed, holding every box's text and the
    // list position, which is -1 when no angle is chosen.
    saveAdjData();
    tools_.ResumeSupervision();
    setEnabled(true);
    writing_ = false;
}

void DataAdjustWriteForm::saveAdjData() {
    AdjData data;
    for (int i = 0; i < Count; ++i)
        data.coefficients[i] = Text1[i]->text();
    data.anglePosition = Combo1->currentIndex();
    QString error;
    if (!AdjDataFile::write(adjDataPath_, data, codePage_, &error)) {
        prompter_.tell(MessageTitle(),
                       tr("  因子系数文件保存失败！  \n%1\n%2").arg(adjDataPath_, error),
                       PromptIcon::Warning);
    }
}

void DataAdjustWriteForm::done(int result) {
    // While a sequence runs, closing is refused; otherwise the timer stops and supervision resumes
    // before the dialog ends.
    if (writing_)
        return;
    Timer1->stop();
    tools_.ResumeSupervision();
    QDialog::done(result);
}
