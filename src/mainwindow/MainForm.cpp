/*
 * Builds the main window, namely the menus, the tool bar, the status bar and a client area whose
 * controls are registered with ProportionalLayout at design rectangles in twips. On every resize
 * the layout hands its scale ratios to OnResized. OnResized lays out the information panel again
 * through InfoPanel, resets the command buttons' fonts, passes the ratios to the chart when one is
 * attached, and fits the grid's columns if the window is maximized. Saving print information takes
 * a second path, ShowSavedPrintInfo, which keeps the captions as they are. The grid widget comes
 * in from outside, is reparented into Frame1, and its width at build time becomes the reference
 * for the column widths.
 */
#include "mainwindow/MainForm.h"

#include "mainwindow/ChartView.h"
#include "mainwindow/CommandButton.h"
#include "mainwindow/InfoPanelLayout.h"
#include "mainwindow/ProportionalLayout.h"
#include "mainwindow/StandardPictures.h"
#include "mainwindow/TrendChart.h"
#include "platform/AppTitle.h"
#include "platform/Twips.h"
#include "table/MeasureGridView.h"
#include "table/MeasureTable.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

using Sizing = ProportionalLayout::Sizing;

namespace {

// The object name lets the action be looked up by name with findChild.
QAction* addEntry(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu* addMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    // Both the menu and its menu-bar action carry the name, so either one can be found under it.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The button is owned by `parent`, which deletes it through Qt's parent–child ownership.
QPushButton* makeButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new CommandButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QFrame* makeFrame(const QString& name, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    return frame;
}

// Without autoFillBackground a child widget does not paint its palette's Window colour, and the
// parent shows through.
void setBackground(QWidget* widget, QRgb color) {
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(color));
    widget->setPalette(pal);
}

QFont textFont(const QString& family, double pointSize, bool bold) {
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont textFont(const InfoPanel::TextFont& f) {
    return textFont(f.family, f.pointSize, f.bold);
}

const QString TimesNewRoman = QStringLiteral("Times New Roman");
// The colours are ARGB with the alpha at FF, which makes them opaque.
constexpr QRgb PanelBackground = 0xFFFAFAFA;   // RGB(250, 250, 250)
constexpr QRgb CaptionBackground = 0xFFF0F0F0; // RGB(240, 240, 240)
constexpr QRgb ValueBackground = 0xFFFAFAFA;
constexpr QRgb CellBorder = 0xFF808080;

} // namespace

// The order matters. The menus and tool bar come first so that their size hints exist for the
// resize at the end. layout_ must exist before buildFrame, which registers every control with it.
MainForm::MainForm(QWidget* grid, QWidget* parent) : QMainWindow(parent), DataVSFlexGrid(grid) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(AppTitle);
    buildMenus();
    buildToolbar();

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    layout_ = new ProportionalLayout(client, QSizeF(DesignClientWidth, DesignClientHeight),
                                     Twips::screenDpi());
    buildFrame(client);
    setCentralWidget(client);

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->addWidget(StatusBar1, 1);

    // The single-shot timer runs FitGridColumns 50 ms after it is started, and starting it again
    // before then pushes the call back.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setInterval(50);
    connect(Timer2, &QTimer::timeout, this, [this] {
        Timer2->stop();
        FitGridColumns();
    });

    // From here on every layout pass of the client area ends in OnResized with the current ratios.
    layout_->setResizeSequence([this](LayoutArithmetic::ScaleRatios r) { OnResized(r); });

    // Restored, the window has its design size, centred on the screen.
    const QSize clientPixels = layout_->sizeHint();
    // The menu bar, tool bar and status bar heights are added to the client's hint, so that the
    // client area itself gets the design size.
    resize(clientPixels.width(), clientPixels.height() + menuBar()->sizeHint().height() +
                                     Toolbar1->sizeHint().height() +
                                     statusBar()->sizeHint().height());
    // This shifts the window by the distance between its own centre and the centre of the screen's
    // available area. A window with no screen stays where it is.
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void MainForm::buildMenus() {
    QMenuBar* bar = menuBar();
    Menu_File = addMenu(bar, "Menu_File", tr("File(F)"));
    Menu_Open = addEntry(Menu_File, "Menu_Open", tr("Open File(O)"));
    Menu_Save = addEntry(Menu_File, "Menu_Save", tr("Save(S)"));
    Menu_SaveAs = addEntry(Menu_File, "Menu_SaveAs", tr("Save As(E)"));
    Menu_ExportCsv = addEntry(Menu_File, "Menu_ExportCsv", tr("Export CSV..."));
    Menu_ExportCsv->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    Menu_Print = addEntry(Menu_File, "Menu_Print", tr("Print All(P)"));
    Menu_Exit = addEntry(Menu_File, "Menu_Exit", tr("Exit(Q)"));

    Menu_Set = addMenu(bar, "Menu_Set", tr("Seting(S)"));
    Menu_Tol = addEntry(Menu_Set, "Menu_Tol", tr("Tolerance Setting(T)"));
    Menu_PrintInfo = addEntry(Menu_Set, "Menu_PrintInfo", tr("Print Information Setting(I)"));
    Menu_ComSet = addEntry(Menu_Set, "Menu_ComSet", tr("Communication Port Setting(C)"));

    Menu_Operate = addMenu(bar, "Menu_Operate", tr("Operate(O)"));
    Menu_Measure = addEntry(Menu_Operate, "Menu_Measure", tr("Measure(M)"));
    Menu_DataToPc = addEntry(Menu_Operate, "Menu_DataToPc", tr("Data Upload To Computer(U)"));
    Menu_ValueWrite = addEntry(Menu_Operate, "Menu_ValueWrite", tr("Standard Value Write In(W)"));
    Menu_Correction = addEntry(Menu_Operate, "Menu_Correction", tr("Calibration(C)"));
    Menu_DownloadConfig =
        addEntry(Menu_Operate, "Menu_DownloadConfig", tr("Instrument Configuration Download(D)"));

    // Additions of this program's own; nothing above changes.
    Menu_Set->addSeparator();
    Menu_CheckStandards = addEntry(Menu_Set, "Menu_CheckStandards", tr("Check Standards..."));
    Menu_Operate->addSeparator();
    Menu_CheckInstrument =
        addEntry(Menu_Operate, "Menu_CheckInstrument", tr("Check Instrument..."));
    Menu_Analysis = addMenu(bar, "Menu_Analysis", tr("Analysis(A)"));
    Menu_Statistics = addEntry(Menu_Analysis, "Menu_Statistics", tr("Statistics"));
    Menu_Statistics->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    Menu_History = addEntry(Menu_Analysis, "Menu_History", tr("History"));
    Menu_Checks = addEntry(Menu_Analysis, "Menu_Checks", tr("Checks"));
    Menu_ControlChart = addEntry(Menu_Analysis, "Menu_ControlChart", tr("Control Chart"));
    Menu_Analysis->addSeparator();
    Menu_ScaleToReadings = addEntry(Menu_Analysis, "Menu_ScaleToReadings", tr("Scale to Readings"));
    Menu_ScaleToReadings->setCheckable(true);

    Menu_Help = addMenu(bar, "Menu_Help", tr("Help(H)"));
    Menu_HelpInfo = addEntry(Menu_Help, "Menu_HelpInfo", tr("User Manual(F1)"));
    Menu_HelpInfo->setShortcut(QKeySequence(Qt::Key_F1));
    Menu_HelpInfo->setShortcutContext(Qt::ApplicationShortcut);
    Menu_About = addEntry(Menu_Help, "Menu_About", tr("About(A)"));

    Menu_MouseRightClick = addMenu(bar, "Menu_MouseRightClick", tr("Mouse Right Button"));
    Menu_Rename = addEntry(Menu_MouseRightClick, "Menu_Rename", tr("Rename"));
    Menu_Del = addEntry(Menu_MouseRightClick, "Menu_Del", tr("Delete"));
    Menu_SetType = addEntry(Menu_MouseRightClick, "Menu_SetType", tr("Set As Standard Sample"));
    // Only ever shown as the table's context menu.
    Menu_MouseRightClick->menuAction()->setVisible(false);

    Menu_InterCor = addMenu(bar, "Menu_InterCor", tr("Internal Calibration Function(N)"));
    Menu_ZeroCor = addEntry(Menu_InterCor, "Menu_ZeroCor", tr("Zero Correction(Z)"));
    Menu_DataAdjust = addEntry(Menu_InterCor, "Menu_DataAdjust", tr("Data Adjustment Factor(D)"));
    // The internal calibration menu stays hidden until setFactoryMenuVisible(true).
    Menu_InterCor->menuAction()->setVisible(false);
}

void MainForm::buildToolbar() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);

    struct Button {
        const char* key;
        const char* tooltip;
        QStyle::StandardPixmap picture;
    };
    // A null key marks a separator. Each entry's index is also its slot in ToolbarButtons, so
    // separators take slots too. The tooltips are only marked for translation under the "MainForm"
    // context, and tr translates them below in that same context.
    const std::array<Button, 14> buttons = {{
        {nullptr, nullptr, QStyle::SP_CustomBase},
        {"Open", QT_TRANSLATE_NOOP("MainForm", "打开"), QStyle::SP_DialogOpenButton},
        {"Save", QT_TRANSLATE_NOOP("MainForm", "保存"), QStyle::SP_DialogSaveButton},
        {"SaveAs", QT_TRANSLATE_NOOP("MainForm", "另存为..."), QStyle::SP_DriveFDIcon},
        {"Print", QT_TRANSLATE_NOOP("MainForm", "打印全部"), QStyle::SP_FileDialogDetailedView},
        {nullptr, nullptr, QStyle::SP_CustomBase},
        {"TolSet", QT_TRANSLATE_NOOP("MainForm", "容差设置"), QStyle::SP_FileDialogContentsView},
        {"PrintSet", QT_TRANSLATE_NOOP("MainForm", "打印设置"), QStyle::SP_FileDialogInfoView},
        {"UartCom", QT_TRANSLATE_NOOP("MainForm", "通信端口设置"), QStyle::SP_DriveNetIcon},
        {nullptr, nullptr, QStyle::SP_CustomBase},
        {"UpDataToPC", QT_TRANSLATE_NOOP("MainForm", "仪器数据上传电脑"), QStyle::SP_ArrowUp},
        {"WriteStdValue", QT_TRANSLATE_NOOP("MainForm", "标准值写入仪器"), QStyle::SP_ArrowDown},
        {"CorrectionButton", QT_TRANSLATE_NOOP("MainForm", "校正"), QStyle::SP_BrowserReload},
        {nullptr, nullptr, QStyle::SP_CustomBase},
    }};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Button& b = buttons[i];
        if (!b.key) {
            ToolbarButtons[i] = Toolbar1->addSeparator();
            continue;
        }
        // Qt's standard pictures read directly, not the desktop's icon theme:
        // searching the theme and loading the image plugins would hold up the
        // first paint.
        const QIcon icon = StandardPictures::icon(b.picture, *style());
        const QString tip = tr(b.tooltip);
        QAction* action = Toolbar1->addAction(icon, tip);
        const QString key = QString::fromLatin1(b.key);
        action->setObjectName(QStringLiteral("Toolbar1_") + key);
        action->setData(key);
        action->setToolTip(tip);
        // The key is captured by value, so each action emits its own key.
        connect(action, &QAction::triggered, this, [this, key] { Q_EMIT toolbarKeyClicked(key); });
        ToolbarButtons[i] = action;
    }
}

// Separators and empty slots are skipped; an unknown key gives nullptr.
QAction* MainForm::toolbarButton(const QString& key) const {
    for (QAction* button : ToolbarButtons)
        if (button && !button->isSeparator() && button->data().toString() == key)
            return button;
    return nullptr;
}

void MainForm::buildFrame(QWidget* client) {
    Frame1 = makeFrame(QStringLiteral("Frame1"), client);
    // Frame1 reaches 10 twips into the tool bar's lower edge, as drawn.
    layout_->addControl(Frame1, QRectF(50, -10, 17415, 8355));

    buildInfoPanel();
    DataVSFlexGrid->setParent(Frame1);
    layout_->addControl(DataVSFlexGrid, QRectF(4800, 240, 10500, 3660));
    // The grid's width is taken once, right after it is registered, and rounded to whole twips.
    // FitGridColumns scales every later column width against this number.
    gridReferenceWidth_ =
        int(LayoutArithmetic::roundHalfEven(layout_->currentRect(DataVSFlexGrid).width()));
    buildSidePanel();
    buildButtonPanel();
    buildChartArea();
}

void MainForm::buildInfoPanel() {
    Picture1 = makeFrame(QStringLiteral("Picture1"), Frame1);
    setBackground(Picture1, PanelBackground);
    layout_->addControl(Picture1, QRectF(120, 240, 4620, 3660));
    for (int i = 0; i < InfoPanel::Rows; ++i) {
        QFrame* captionCell = makeFrame(QStringLiteral("InfoPicture1_%1").arg(i), Picture1);
        QFrame* valueCell = makeFrame(QStringLiteral("InfoPicture2_%1").arg(i), Picture1);
        for (QFrame* cell : {captionCell, valueCell}) {
            cell->setFrameStyle(QFrame::Box | QFrame::Plain);
            cell->setLineWidth(1);
            QPalette pal = cell->palette();
            pal.setColor(QPalette::WindowText, QColor::fromRgb(CellBorder));
            cell->setPalette(pal);
        }
        setBackground(captionCell, CaptionBackground);
        setBackground(valueCell, ValueBackground);
        InfoPicture1[size_t(i)] = captionCell;
        InfoPicture2[size_t(i)] = valueCell;
        // Rows lie 360 twips apart but are 375 high, so neighbouring cells overlap by 15 twips.
        // The last two value cells start 5 twips further right than the first four.
        layout_->addControl(captionCell, QRectF(0, 360 * i, 1300, 375));
        layout_->addControl(valueCell, QRectF(i < 4 ? 1300 : 1305, 360 * i, 3260, 375));

        // Each caption starts in its one-line form and its design font; LayoutInfoPanel changes
        // both on resize.
        auto* caption = new QLabel(InfoPanel::caption(i, false), captionCell);
        caption->setObjectName(QStringLiteral("InfoLabel1_%1").arg(i));
        caption->setFont(textFont(InfoPanel::designCaptionFont(i)));
        auto* value = new QLabel(valueCell);
        value->setObjectName(QStringLiteral("InfoLabel2_%1").arg(i));
        for (QLabel* label : {caption, value}) {
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, Qt::black);
            label->setPalette(pal);
        }
        setBackground(caption, CaptionBackground);
        setBackground(value, ValueBackground);
        caption->setAlignment(Qt::AlignCenter);
        InfoLabel1[size_t(i)] = caption;
        InfoLabel2[size_t(i)] = value;
        // The caption is centred in its 1300 x 375 design cell by its size hint in twips.
        // AutoSized lets the layout follow the label's own size.
        const QSizeF c = layout_->toTwips(caption->sizeHint());
        layout_->addControl(
            caption, QRectF((1300 - c.width()) / 2, (375 - c.height()) / 2, c.width(), c.height()),
            Sizing::AutoSized);
        // The value label sits 120 twips in from its cell's left edge. LayoutInfoPanel scales this
        // as 120 x rx.
        layout_->addControl(value, QRectF(QPointF(120, 0), layout_->toTwips(value->sizeHint())),
                            Sizing::AutoSized);
    }
}

void MainForm::buildSidePanel() {
    Picture7 = makeFrame(QStringLiteral("Picture7"), Frame1);
    layout_->addControl(Picture7, QRectF(15360, 240, 1935, 1000));

    Frame3 = new QGroupBox(Picture7);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    layout_->addControl(Frame3, QRectF(120, 0, 1700, 450));
    Label1 = new QLabel(tr("Tolerance:"), Frame3);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(textFont(TimesNewRoman, 10.5, false));
    layout_->addControl(Label1, QRectF(QPointF(120, 130), layout_->toTwips(Label1->sizeHint())),
                        Sizing::AutoSized);

    Frame2 = new QGroupBox(Picture7);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    layout_->addControl(Frame2, QRectF(120, 440, 1700, 450));
    Check1 = new QCheckBox(tr("Select All"), Frame2);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setFont(textFont(TimesNewRoman, 10.5, false));
    layout_->addControl(Check1, QRectF(120, 130, 1400, 255));
}

void MainForm::buildButtonPanel() {
    Picture3 = makeFrame(QStringLiteral("Picture3"), Frame1);
    layout_->addControl(Picture3, QRectF(15360, 1230, 1935, 3600));
    Command1 = makeButton("Command1", tr("Export Selected Information"), Picture3);
    DeleteSelectCommand =
        makeButton("DeleteSelectCommand", tr("Delete Selected Information"), Picture3);
    Command3 = makeButton("Command3", tr("Print Report"), Picture3);
    DataToPCCommand = makeButton("DataToPCCommand", tr("Data Upload To PC"), Picture3);
    // The buttons are 500 high with tops 140 apart: 120, 760, 1400, 2040.
    int top = 120;
    for (QPushButton* b : {Command1, DeleteSelectCommand, Command3, DataToPCCommand}) {
        b->setFont(textFont(TimesNewRoman, 10.5, true));
        layout_->addControl(b, QRectF(100, top, 1700, 500));
        top += 640;
    }
}

void MainForm::buildChartArea() {
    Picture4 = new ChartView(Frame1);
    // The chart lies over the empty lower part of the button panel.
    Picture4->raise();
    layout_->addControl(Picture4, QRectF(120, 3960, 17175, 4035));

    Command4 = new QPushButton(Frame1);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setEnabled(false);
    Command4->setFocusPolicy(Qt::NoFocus);
    layout_->addControl(Command4, QRectF(120, 7995, 760, 250));

    HScroll1 = new QScrollBar(Qt::Horizontal, Frame1);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setAccessibleName(QStringLiteral("Chart rows"));
    // Range 0 to 0 gives the scroll bar a single position until the range is set.
    HScroll1->setRange(0, 0);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(1);
    HScroll1->setFocusPolicy(Qt::StrongFocus);
    layout_->addControl(HScroll1, QRectF(830, 7995, 15735, 250));

    Command5 = new QPushButton(Frame1);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setEnabled(false);
    Command5->setFocusPolicy(Qt::NoFocus);
    layout_->addControl(Command5, QRectF(16560, 7995, 760, 250));
}

// The chart is optional; every use below checks chart_ for null first.
void MainForm::attachChart(TrendChart* chart) {
    chart_ = chart;
}

// Both the layout and the chart record their current geometry as the new reference.
void MainForm::RecordLayout() {
    layout_->RecordLayout();
    if (chart_)
        chart_->RecordLayout();
    // A window that is already shown lays out from the records now.
    layout_->invalidate();
}

// Without a screen the 1920 x 1080 reference of the threshold functions is used, so captions and
// buttons are judged as on the reference screen.
QSize MainForm::screenPixels() const {
    const QScreen* s = screen();
    return s ? s->geometry().size() : QSize(1920, 1080);
}

// The information panel and button fonts are recomputed on every resize. The grid columns are
// fitted at once only when maximized.
void MainForm::OnResized(LayoutArithmetic::ScaleRatios r) {
    LayoutInfoPanel();
    ApplyButtonFonts();
    if (chart_)
        chart_->OnWindowScaled(r.rx, r.ry);
    if (isMaximized())
        FitGridColumns();
}

namespace {
// The measure wraps QFontMetricsF, which gives pixels; multiplying by twipsPerPixel turns them
// into twips. With flags 0 a newline starts a new line, so a two-line caption measures two lines
// high.
InfoPanel::TextMeasure panelMeasure(double twipsPerPixel) {
    return [twipsPerPixel](const InfoPanel::TextFont& f, const QString& text) {
        const QSizeF size = QFontMetricsF(textFont(f)).size(0, text);
        return QSizeF(size.width() * twipsPerPixel, size.height() * twipsPerPixel);
    };
}

// For each row the text and fonts are set before the cells and labels are placed at the computed
// rectangles. The label rectangles are relative to their cells.
void applyPanel(ProportionalLayout& layout, const InfoPanel::Layout& panel,
                const std::array<QFrame*, 6>& captionCells,
                const std::array<QFrame*, 6>& valueCells, const std::array<QLabel*, 6>& captions,
                const std::array<QLabel*, 6>& values) {
    for (size_t i = 0; i < panel.size(); ++i) {
        const InfoPanel::RowLayout& row = panel[i];
        captions[i]->setText(row.caption);
        captions[i]->setFont(textFont(row.captionFont));
        values[i]->setFont(textFont(row.valueFont));
        layout.place(captionCells[i], row.captionCell);
        layout.place(valueCells[i], row.valueCell);
        layout.place(captions[i], row.captionLabel);
        layout.place(values[i], row.valueLabel);
    }
}
} // namespace

// valueLeft is the design left of 120 twips scaled by rx. The values are read back from the
// labels, so that the fitting sees the texts currently shown.
void MainForm::LayoutInfoPanel() {
    const LayoutArithmetic::ScaleRatios r = layout_->ratios();
    InfoPanel::Input input;
    input.panel = layout_->currentRect(Picture1).size();
    input.captionCellWidth = layout_->currentRect(InfoPicture1[0]).width();
    input.valueLeft = 120 * r.rx;
    input.twipsPerPixel = layout_->twipsPerPixel();
    input.screenWidthPixels = screenPixels().width();
    input.valueFamily = InfoLabel2[0]->font().family();
    for (int i = 0; i < InfoPanel::Rows; ++i)
        input.values[size_t(i)] = InfoLabel2[size_t(i)]->text();
    applyPanel(*layout_, InfoPanel::layoutOnResize(input, panelMeasure(input.twipsPerPixel)),
               InfoPicture1, InfoPicture2, InfoLabel1, InfoLabel2);
}

// The new texts are shown first. Unlike the resize path, valueLeft is the label's current left
// edge, and the captions keep their present text and font as the starting point for
// layoutAfterSave.
void MainForm::ShowSavedPrintInfo(const std::array<QString, 6>& texts) {
    ShowPrintInfo(texts);
    InfoPanel::Input input;
    input.panel = layout_->currentRect(Picture1).size();
    input.captionCellWidth = layout_->currentRect(InfoPicture1[0]).width();
    input.valueLeft = layout_->currentRect(InfoLabel2[0]).left();
    input.twipsPerPixel = layout_->twipsPerPixel();
    input.screenWidthPixels = screenPixels().width();
    input.valueFamily = InfoLabel2[0]->font().family();
    std::array<QString, InfoPanel::Rows> captions;
    std::array<InfoPanel::TextFont, InfoPanel::Rows> captionFonts;
    for (int i = 0; i < InfoPanel::Rows; ++i) {
        input.values[size_t(i)] = texts[size_t(i)];
        captions[size_t(i)] = InfoLabel1[size_t(i)]->text();
        const QFont f = InfoLabel1[size_t(i)]->font();
        captionFonts[size_t(i)] = {f.family(), f.pointSizeF(), f.bold()};
    }
    applyPanel(*layout_,
               InfoPanel::layoutAfterSave(input, captions, captionFonts,
                                          panelMeasure(input.twipsPerPixel)),
               InfoPicture1, InfoPicture2, InfoLabel1, InfoLabel2);
}

// Only Command1's height is measured; all four buttons are registered 500 twips high and so scale
// alike.
void MainForm::ApplyButtonFonts() {
    const LayoutArithmetic::ButtonFont f = LayoutArithmetic::buttonFont(
        layout_->currentRect(Command1).height(), screenPixels().height());
    for (QPushButton* b : {Command1, DeleteSelectCommand, Command3, DataToPCCommand})
        b->setFont(textFont(TimesNewRoman, f.pointSize, f.bold));
}

// This does nothing unless the grid is a MeasureGridView. The widths are whole twips; none are set
// when the table has no columns or the reference width is not positive.
void MainForm::FitGridColumns() {
    auto* view = qobject_cast<MeasureGridView*>(DataVSFlexGrid);
    if (!view)
        return;
    MeasureTable& table = view->table();
    const std::vector<int> widths = LayoutArithmetic::gridColumnWidths(
        layout_->currentRect(DataVSFlexGrid).width(), gridReferenceWidth_, table.columns());
    for (int c = 0; c < int(widths.size()); ++c)
        table.setColumnWidthTwips(c, widths[size_t(c)]);
}

void MainForm::setStatusText(const QString& text) {
    StatusBar1->setText(text);
}

// Only the texts change here; the panel is not laid out again.
void MainForm::ShowPrintInfo(const std::array<QString, 6>& texts) {
    for (int i = 0; i < 6; ++i)
        InfoLabel2[i]->setText(texts[i]);
}

void MainForm::setFactoryMenuVisible(bool visible) {
    Menu_InterCor->menuAction()->setVisible(visible);
}

// The flag is read right after the emit, so only handlers that run during the emit can keep the
// window open. With no handler the window closes.
void MainForm::closeEvent(QCloseEvent* event) {
    bool accept = true;
    Q_EMIT closeRequested(&accept);
    if (accept)
        event->accept();
    else
        event->ignore();
}
