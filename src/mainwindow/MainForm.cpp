#include "mainwindow/MainForm.h"

#include "platform/AppTitle.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QAction* addEntry(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu* addMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QPushButton* makeButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QFrame* makeFrame(const char* name, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

const std::array<QString, 6> PanelCaptions = {
    QStringLiteral("DOCUMENT NO."), QStringLiteral("COMPANY"),     QStringLiteral("DEPARTMENT"),
    QStringLiteral("USER"),         QStringLiteral("PRODUCE NO."), QStringLiteral("PRODUCE NAME")};

} // namespace

MainForm::MainForm(QWidget* grid, QWidget* parent) : QMainWindow(parent), DataVSFlexGrid(grid) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(AppTitle);
    buildMenus();
    buildToolbar();

    auto* central = new QWidget(this);
    auto* layout = new QGridLayout(central);
    layout->addWidget(buildInfoPanel(), 0, 0);
    layout->addWidget(buildSidePanel(), 0, 1);
    layout->addWidget(DataVSFlexGrid, 1, 0, 1, 2);
    layout->addWidget(buildButtonPanel(), 2, 0, 1, 2);
    layout->addWidget(buildChartArea(), 3, 0, 1, 2);
    layout->setRowStretch(1, 3);
    layout->setRowStretch(3, 2);
    layout->setColumnStretch(0, 1);
    DataVSFlexGrid->setParent(central);
    setCentralWidget(central);

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->addWidget(StatusBar1, 1);
}

void MainForm::buildMenus() {
    QMenuBar* bar = menuBar();
    Menu_File = addMenu(bar, "Menu_File", QStringLiteral("File(F)"));
    Menu_Open = addEntry(Menu_File, "Menu_Open", QStringLiteral("Open File(O)"));
    Menu_Save = addEntry(Menu_File, "Menu_Save", QStringLiteral("Save(S)"));
    Menu_SaveAs = addEntry(Menu_File, "Menu_SaveAs", QStringLiteral("Save As(E)"));
    Menu_Print = addEntry(Menu_File, "Menu_Print", QStringLiteral("Print All(P)"));
    Menu_Exit = addEntry(Menu_File, "Menu_Exit", QStringLiteral("Exit(Q)"));

    Menu_Set = addMenu(bar, "Menu_Set", QStringLiteral("Seting(S)"));
    Menu_Tol = addEntry(Menu_Set, "Menu_Tol", QStringLiteral("Tolerance Setting(T)"));
    Menu_PrintInfo =
        addEntry(Menu_Set, "Menu_PrintInfo", QStringLiteral("Print Information Setting(I)"));
    Menu_ComSet =
        addEntry(Menu_Set, "Menu_ComSet", QStringLiteral("Communication Port Setting(C)"));

    Menu_Operate = addMenu(bar, "Menu_Operate", QStringLiteral("Operate(O)"));
    Menu_Measure = addEntry(Menu_Operate, "Menu_Measure", QStringLiteral("Measure(M)"));
    Menu_DataToPc =
        addEntry(Menu_Operate, "Menu_DataToPc", QStringLiteral("Data Upload To Computer(U)"));
    Menu_ValueWrite =
        addEntry(Menu_Operate, "Menu_ValueWrite", QStringLiteral("Standard Value Write In(W)"));
    Menu_Correction = addEntry(Menu_Operate, "Menu_Correction", QStringLiteral("Calibration(C)"));
    Menu_DownloadConfig = addEntry(Menu_Operate, "Menu_DownloadConfig",
                                   QStringLiteral("Instrument Configuration Download(D)"));

    Menu_Help = addMenu(bar, "Menu_Help", QStringLiteral("Help(H)"));
    Menu_HelpInfo = addEntry(Menu_Help, "Menu_HelpInfo", QStringLiteral("User Manual(F1)"));
    Menu_HelpInfo->setShortcut(QKeySequence(Qt::Key_F1));
    Menu_HelpInfo->setShortcutContext(Qt::ApplicationShortcut);
    Menu_About = addEntry(Menu_Help, "Menu_About", QStringLiteral("About(A)"));

    Menu_MouseRightClick =
        addMenu(bar, "Menu_MouseRightClick", QStringLiteral("Mouse Right Button"));
    Menu_Rename = addEntry(Menu_MouseRightClick, "Menu_Rename", QStringLiteral("Rename"));
    Menu_Del = addEntry(Menu_MouseRightClick, "Menu_Del", QStringLiteral("Delete"));
    Menu_SetType =
        addEntry(Menu_MouseRightClick, "Menu_SetType", QStringLiteral("Set As Standard Sample"));
    // Only ever shown as the table's context menu.
    Menu_MouseRightClick->menuAction()->setVisible(false);

    Menu_InterCor =
        addMenu(bar, "Menu_InterCor", QStringLiteral("Internal Calibration Function(N)"));
    Menu_ZeroCor = addEntry(Menu_InterCor, "Menu_ZeroCor", QStringLiteral("Zero Correction(Z)"));
    Menu_DataAdjust =
        addEntry(Menu_InterCor, "Menu_DataAdjust", QStringLiteral("Data Adjustment Factor(D)"));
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
        const char* themeIcon;
        QStyle::StandardPixmap fallback;
    };
    const std::array<Button, 14> buttons = {{
        {nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
        {"Open", "打开", "document-open", QStyle::SP_DialogOpenButton},
        {"Save", "保存", "document-save", QStyle::SP_DialogSaveButton},
        {"SaveAs", "另存为...", "document-save-as", QStyle::SP_DriveFDIcon},
        {"Print", "打印全部", "document-print", QStyle::SP_FileDialogDetailedView},
        {nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
        {"TolSet", "容差设置", "preferences-system", QStyle::SP_FileDialogContentsView},
        {"PrintSet", "打印设置", "document-properties", QStyle::SP_FileDialogInfoView},
        {"UartCom", "通信端口设置", "network-wired", QStyle::SP_DriveNetIcon},
        {nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
        {"UpDataToPC", "仪器数据上传电脑", "go-up", QStyle::SP_ArrowUp},
        {"WriteStdValue", "标准值写入仪器", "go-down", QStyle::SP_ArrowDown},
        {"CorrectionButton", "校正", "view-refresh", QStyle::SP_BrowserReload},
        {nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
    }};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Button& b = buttons[i];
        if (!b.key) {
            ToolbarButtons[i] = Toolbar1->addSeparator();
            continue;
        }
        const QIcon icon =
            QIcon::fromTheme(QString::fromLatin1(b.themeIcon), style()->standardIcon(b.fallback));
        QAction* action = Toolbar1->addAction(icon, QString::fromUtf8(b.tooltip));
        const QString key = QString::fromLatin1(b.key);
        action->setObjectName(QStringLiteral("Toolbar1_") + key);
        action->setData(key);
        action->setToolTip(QString::fromUtf8(b.tooltip));
        connect(action, &QAction::triggered, this, [this, key] { Q_EMIT toolbarKeyClicked(key); });
        ToolbarButtons[i] = action;
    }
}

QWidget* MainForm::buildInfoPanel() {
    Frame1 = makeFrame("Frame1", this);
    Picture1 = makeFrame("Picture1", Frame1);
    Picture1->setAutoFillBackground(true);
    auto* grid = new QGridLayout(Picture1);
    grid->setSpacing(1);
    for (int i = 0; i < 6; ++i) {
        InfoLabel1[i] = new QLabel(PanelCaptions[i], Picture1);
        InfoLabel1[i]->setObjectName(QStringLiteral("InfoLabel1_%1").arg(i));
        InfoLabel1[i]->setAlignment(Qt::AlignCenter);
        InfoLabel2[i] = new QLabel(Picture1);
        InfoLabel2[i]->setObjectName(QStringLiteral("InfoLabel2_%1").arg(i));
        InfoLabel2[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(InfoLabel1[i], i, 0);
        grid->addWidget(InfoLabel2[i], i, 1);
    }
    grid->setColumnStretch(1, 1);
    auto* outer = new QVBoxLayout(Frame1);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Picture1);
    return Frame1;
}

QWidget* MainForm::buildSidePanel() {
    Picture7 = makeFrame("Picture7", this);
    Frame3 = new QGroupBox(Picture7);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Label1 = new QLabel(Frame3);
    Label1->setObjectName(QStringLiteral("Label1"));
    (new QVBoxLayout(Frame3))->addWidget(Label1);
    Frame2 = new QGroupBox(Picture7);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Check1 = new QCheckBox(QStringLiteral("Select All"), Frame2);
    Check1->setObjectName(QStringLiteral("Check1"));
    (new QVBoxLayout(Frame2))->addWidget(Check1);
    auto* layout = new QVBoxLayout(Picture7);
    layout->addWidget(Frame3);
    layout->addWidget(Frame2);
    return Picture7;
}

QWidget* MainForm::buildButtonPanel() {
    Picture3 = makeFrame("Picture3", this);
    Command1 = makeButton("Command1", QStringLiteral("Export Selected Information"), Picture3);
    DeleteSelectCommand =
        makeButton("DeleteSelectCommand", QStringLiteral("Delete Selected Information"), Picture3);
    Command3 = makeButton("Command3", QStringLiteral("Print Report"), Picture3);
    DataToPCCommand = makeButton("DataToPCCommand", QStringLiteral("Data Upload To PC"), Picture3);
    auto* layout = new QHBoxLayout(Picture3);
    for (QPushButton* b : {Command1, DeleteSelectCommand, Command3, DataToPCCommand})
        layout->addWidget(b);
    return Picture3;
}

QWidget* MainForm::buildChartArea() {
    auto* area = new QWidget(this);
    Picture4 = makeFrame("Picture4", area);
    Picture4->setMinimumHeight(120);
    Picture4->setAutoFillBackground(true);
    QPalette palette = Picture4->palette();
    palette.setColor(QPalette::Window, QColor(236, 233, 216));
    Picture4->setPalette(palette);
    HScroll1 = new QScrollBar(Qt::Horizontal, area);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setAccessibleName(QStringLiteral("Chart rows"));
    HScroll1->setRange(0, 0);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Picture4, 1);
    layout->addWidget(HScroll1);
    return area;
}

void MainForm::setStatusText(const QString& text) {
    StatusBar1->setText(text);
}

void MainForm::ShowPrintInfo(const std::array<QString, 6>& texts) {
    for (int i = 0; i < 6; ++i)
        InfoLabel2[i]->setText(texts[i]);
}

void MainForm::setLinkControlsEnabled(bool enabled) {
    for (QAction* a : {Menu_DataToPc, Menu_ValueWrite, Menu_Correction, Menu_Measure})
        a->setEnabled(enabled);
    DataToPCCommand->setEnabled(enabled);
}

void MainForm::setFactoryMenuVisible(bool visible) {
    Menu_InterCor->menuAction()->setVisible(visible);
}

void MainForm::closeEvent(QCloseEvent* event) {
    bool accept = true;
    Q_EMIT closeRequested(&accept);
    if (accept)
        event->accept();
    else
        event->ignore();
}
