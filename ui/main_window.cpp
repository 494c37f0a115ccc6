// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/main_window.h"

#include "core/key_map.h"
#include "resources/program_icon.h"
#include "ui/designed_look.h"
#include "ui/key_style.h"
#include "ui/keypad.h"
#include "ui/status_bar.h"
#include "ui/tape_model.h"
#include "ui/tape_view.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>

namespace {

// The design measures in twips; 15 of them make a pixel at 96 dots per inch.
constexpr int pixels(int twips) {
    return twips / 15;
}

QRect designRect(int left, int top, int width, int height) {
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

constexpr QSize clientSize{pixels(6990), pixels(4020)};  // below the menu bar
constexpr int statusBarHeight = pixels(255);
constexpr int panelWidth = pixels(1440);
constexpr int followInterval = 15;  // ms

QColor colourOf(ColourValue value) {
    return QColor(redOf(value), greenOf(value), blueOf(value));
}

ColourValue valueOf(const QColor& colour) {
    return colourFromRgb(colour.red(), colour.green(), colour.blue());
}

constexpr std::uint32_t displayBackColour = 0x00C0FFFF;  // light yellow
constexpr std::uint32_t displayTextColour = 0x000000FF;  // red

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

NumberLocale numberLocaleOf(const QLocale& locale) {
    return NumberLocale{locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : MainWindow(SettingsFile::forThisProgram(), parent) {}

MainWindow::MainWindow(SettingsFile settingsFile, QWidget* parent)
    : QMainWindow(parent),
      calculator(numberLocaleOf(QLocale())),
      settingsFile(std::move(settingsFile)),
      colourSettings(this->settingsFile.read()) {
    setObjectName("Form1");
    setWindowTitle("Нумира");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(numira::resources::programIcon());

    auto* central = new QWidget(this);
    central->setObjectName("client");
    central->setFixedSize(clientSize.width(), clientSize.height() - statusBarHeight);
    central->setAutoFillBackground(true);
    // The calculator keeps its designed fonts and light face on any desktop;
    // the menu bar and the dialogs follow the desktop.
    central->setFont(designed::font());
    central->setPalette(designed::palette());
    setCentralWidget(central);

    createDisplay();
    createKeypad();
    createTape();
    createDecimalModeBox();
    createStatusBar();
    createMenu();
    setTabOrderAsDesigned();
    installEventFilter(this);

    followTimer.setObjectName("Timer1");
    followTimer.setInterval(followInterval);
    connect(&followTimer, &QTimer::timeout, this, &MainWindow::followTick);

    // The opening sequence. The memory keys start disabled; the separator key
    // stays enabled although the display is empty, until the display first
    // changes.
    memoryStoreButton->setEnabled(false);
    memoryEraseButton->setEnabled(false);
    memoryRecallButton->setEnabled(false);
    applyColours();
    render();
    decimalModeBox->setChecked(calculator.state().decimalMode == DecimalMode::Point);
    toggleDecimalMode();

    setFixedSize(clientSize.width(), menuBar()->sizeHint().height() + clientSize.height());
    display->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::createDisplay() {
    display = new QLineEdit(centralWidget());
    display->setObjectName("txt1");
    display->setAccessibleName("Екран на калкулатора");
    display->setGeometry(designRect(0, 240, 4215, 540));
    display->setReadOnly(true);
    display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display->setMaxLength(Calculator::displayLimit);
    QFont font = display->font();
    font.setPointSizeF(18);
    display->setFont(font);
    setColour(display, QPalette::Base, colourOf(displayBackColour));
    setColour(display, QPalette::Text, colourOf(displayTextColour));
    display->installEventFilter(this);
}

void MainWindow::createKeypad() {
    auto* keyStyle = new KeyStyle;
    keyStyle->setParent(this);
    for (const KeySpec& designed : keypad) {
        auto* button = new QPushButton(QString::fromUtf8(designed.caption), centralWidget());
        button->setObjectName(designed.objectName);
        button->setAccessibleName(QString::fromUtf8(designed.accessibleName));
        button->setToolTip(QString::fromUtf8(designed.toolTip));
        button->setGeometry(
            designRect(designed.left, designed.top, designed.width, designed.height));
        button->setAutoDefault(false);
        QFont font = button->font();
        switch (designed.font) {
            case KeyFont::Default:
                break;
            case KeyFont::Operator:
                font.setPointSizeF(13.5);
                break;
            case KeyFont::Percent:
                font.setPointSizeF(12);
                font.setBold(true);
                break;
            case KeyFont::Separator:
                font.setPointSizeF(8.25);
                font.setBold(true);
                break;
        }
        button->setFont(font);
        if (isGraphical(designed))
            button->setStyle(keyStyle);
        if (designed.backColour)
            setColour(button, QPalette::Button, colourOf(*designed.backColour));
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, key = designed.key] { press(key); });

        switch (designed.key) {
            case Key::Separator:
                separatorButton = button;
                break;
            case Key::MemoryStore:
                memoryStoreButton = button;
                break;
            case Key::MemoryRecall:
                memoryRecallButton = button;
                break;
            case Key::MemoryErase:
                memoryEraseButton = button;
                break;
            default:
                if (designed.key <= Key::Digit9)
                    digitButtons[static_cast<int>(designed.key)] = button;
                break;
        }
    }
}

void MainWindow::createTape() {
    tapeModel = new TapeModel(calculator.tape(), this);
    tapeView = new TapeView(centralWidget());
    tapeView->setObjectName("List1");
    tapeView->setAccessibleName("История на пресмятането");
    tapeView->setToolTip("История на пресмятането");
    tapeView->setGeometry(designRect(4200, 240, 2655, 2940));
    tapeView->setModel(tapeModel);
    QFont font = tapeView->font();
    font.setPointSizeF(9.75);
    font.setBold(true);
    tapeView->setFont(font);
    tapeView->installEventFilter(this);
    connect(tapeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { tapeSelectionChangedByUser(current.row()); });

    saveHistoryButton = new QPushButton("Запис", centralWidget());
    saveHistoryButton->setObjectName("SaveHist");
    saveHistoryButton->setAccessibleName("Запис на историята");
    saveHistoryButton->setToolTip("Записва историята");
    saveHistoryButton->setGeometry(designRect(6120, 3240, 735, 375));
    saveHistoryButton->setAutoDefault(false);
    connect(saveHistoryButton, &QPushButton::clicked, this, &MainWindow::exportHistory);
    // No key map here: while the export key has the focus, typing does nothing.
}

void MainWindow::createDecimalModeBox() {
    decimalModeBox = new QCheckBox("дес. запетая", centralWidget());
    decimalModeBox->setObjectName("Check1");
    decimalModeBox->setToolTip("Сменя десетичния показател");
    QFont font = decimalModeBox->font();
    font.setPointSizeF(9.75);
    decimalModeBox->setFont(font);
    // The system's sans runs wider than the face the box was sized for: it
    // grows to the right, where nothing stands, rather than cut its caption.
    QRect box = designRect(480, 3360, 1575, 240);
    box.setWidth(std::max(box.width(), decimalModeBox->sizeHint().width()));
    decimalModeBox->setGeometry(box);
    setColour(decimalModeBox, QPalette::WindowText, colourOf(0x000000FF));
    // The box keeps its own background: the window's colour reaches it only
    // when the user chooses a window background.
    decimalModeBox->setAutoFillBackground(true);
    setColour(decimalModeBox, QPalette::Window, decimalModeBox->palette().color(QPalette::Window));
    decimalModeBox->installEventFilter(this);
    connect(decimalModeBox, &QCheckBox::clicked, this, &MainWindow::toggleDecimalMode);
}

void MainWindow::createStatusBar() {
    auto* bar = new StatusBar(this);
    bar->setObjectName("StatusBar1");
    bar->setFixedHeight(statusBarHeight);
    bar->setFont(designed::font());
    bar->setPalette(designed::palette());
    bar->setAutoFillBackground(true);  // else the window's face, which the desktop colours
    setStatusBar(bar);
    // Panels are never narrower than designed, and the first two grow rather
    // than cut their text short.
    memoryPanel = bar->addPanel("memoryPanel", panelWidth, 0);
    decimalModePanel = bar->addPanel("decimalModePanel", panelWidth, 0);
    messagePanel = bar->addPanel("messagePanel", panelWidth, 1);
}

void MainWindow::createMenu() {
    QMenu* menu = menuBar()->addMenu("Меню");
    menu->menuAction()->setObjectName("mnuMenu");
    menu->setObjectName("mnuMenuPopup");

    QMenu* colours = menu->addMenu("Цветове");
    colours->menuAction()->setObjectName("mnuColors");
    const std::pair<const char*, const char*> colourCommands[] = {{"mnuButtonS", "Бутони"},
                                                                  {"mnuText", "Теккстово поле"},
                                                                  {"mnuTXT", "Текст"},
                                                                  {"mnuFon", "Заден фон"}};
    for (const SettingsField field : {SettingsField::KeyBack, SettingsField::FieldBack,
                                      SettingsField::FieldText, SettingsField::WindowBack}) {
        const auto [name, caption] = colourCommands[static_cast<int>(field)];
        QAction* command = colours->addAction(caption);
        command->setObjectName(name);
        connect(command, &QAction::triggered, this, [this, field] { runColourCommand(field); });
    }

    QAction* saveHistory = menu->addAction("Запиши историята като...");
    saveHistory->setObjectName("mnuSaveHistory");
    connect(saveHistory, &QAction::triggered, this, &MainWindow::exportHistory);
    menu->addSeparator()->setObjectName("mnumnu");
    QAction* copy = menu->addAction("Копирай");
    copy->setObjectName("mnuCopy");
    connect(copy, &QAction::triggered, this, &MainWindow::copyDisplay);
    // Ctrl+C copies the display as the menu item does, wherever the focus is,
    // unless the focused control holds a selection of its own (routeCopyKey).
    auto* copyKey = new QShortcut(QKeySequence::Copy, this);
    connect(copyKey, &QShortcut::activated, this, &MainWindow::copyDisplay);
    menu->addSeparator()->setObjectName("mnumnu2");
    QAction* about = menu->addAction("За Numira");
    about->setObjectName("mnuAbout");
    connect(about, &QAction::triggered, this, &MainWindow::aboutRequested);
    menu->addSeparator()->setObjectName("mnu0");
    QAction* exit = menu->addAction("&Exit");
    exit->setObjectName("mnuExit");
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::setTabOrderAsDesigned() {
    static constexpr const char* order[] = {
        "txt1",      "c1",        "c2",        "c3",        "c4",       "c5",        "c6",
        "c7",        "c8",        "c9",        "c0",        "cr",       "Command1",  "Command2",
        "Command3",  "Command4",  "Command5",  "Command6",  "Command7", "Command8",  "Command9",
        "Command10", "Command11", "Command12", "cmdSQRT",   "Check1",   "Command13", "Command14",
        "Command15", "Command16", "List1",     "Command17", "SaveHist", "Command18"};
    QWidget* previous = nullptr;
    for (const char* name : order) {
        auto* widget = centralWidget()->findChild<QWidget*>(name);
        Q_ASSERT(widget);
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void MainWindow::press(Key key) {
    calculator.press(key);
    render();
}

void MainWindow::render() {
    const CalculatorState& state = calculator.state();

    // The display rule runs only when the display's text really changes: an
    // operator or C pressed on the empty display of a fresh window leaves the
    // separator key enabled.
    const QString text = fromUtf8(state.display);
    if (text != display->text()) {
        display->setText(text);
        separatorButton->setEnabled(!text.isEmpty());
        memoryStoreButton->setEnabled(!text.isEmpty());
    }

    const bool memoryHeld = !state.memory.empty();
    memoryRecallButton->setEnabled(memoryHeld);
    memoryEraseButton->setEnabled(memoryHeld);
    memoryPanel->setText(memoryHeld ? "Памет: " + fromUtf8(state.memory) : "Памет: Празна");
    messagePanel->setText(coloursUnsaved ? settingsNotSavedText() : QString());

    tapeModel->sync();
    startFollowing();
}

void MainWindow::toggleDecimalMode() {
    const bool point = decimalModeBox->isChecked();
    calculator.setDecimalMode(point ? DecimalMode::Point : DecimalMode::Comma);
    decimalModeBox->setText(point ? "дес. точка" : "дес. запетая");
    // A screen reader says what the user sees, so voice commands that name
    // the caption find the box.
    decimalModeBox->setAccessibleName(decimalModeBox->text());
    decimalModePanel->setText(point ? "десетична точка " : "десетична запетая ");
}

// One step of the follow timer. Once the selection rests on the newest line
// and is recorded, the timer stops until something can move it again.
void MainWindow::followTick() {
    calculator.tape().followTick();
    showTapeSelection();
    if (calculator.tape().isSettled())
        followTimer.stop();
}

// Starts the follow timer unless it runs already: restarting it on every key
// would hold its tick back for as long as keys come faster than its interval.
void MainWindow::startFollowing() {
    if (!calculator.tape().isSettled() && !followTimer.isActive())
        followTimer.start();
}

void MainWindow::showTapeSelection() {
    const auto selected = calculator.tape().selectedIndex();
    if (selected < 0) {
        tapeView->selectionModel()->clear();
        return;
    }
    // Scrolled first, so that the two rows whose selection changes are marked
    // for repainting where they stand after the scroll.
    const QModelIndex index = tapeModel->index(static_cast<int>(selected));
    tapeView->scrollTo(index);
    tapeView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void MainWindow::tapeSelectionChangedByUser(int row) {
    HistoryTape& tape = calculator.tape();
    if (row < 0 || row == tape.selectedIndex())
        return;
    tape.select(row);
    startFollowing();
}

// Saves every line of the tape to a file the user names. Gathering leaves the
// newest line selected and the recorded index empty; the follow timer, back on
// before the dialog opens, ticks through the dialog's own event loop and
// records the index again.
void MainWindow::exportHistory() {
    followTimer.stop();
    const auto [lines, end] = calculator.tape().gatherForExport();
    showTapeSelection();
    if (calculator.tape().count() > 0)
        followTimer.start();

    const QString fileName = askSaveFileName(this);
    if (!fileName.isEmpty()) {
        if (const auto failure = writeHistoryFile(fileName, {lines, end}))
            QMessageBox::warning(this, "Нумира", *failure);
    }
    followTimer.start();
}

// Paints each element from its settings field; a field that is missing or
// holds no colour leaves the designed colour. The check box keeps its own
// background here: only the menu's window colour reaches it.
void MainWindow::applyColours() {
    for (const SettingsField field : {SettingsField::KeyBack, SettingsField::FieldBack,
                                      SettingsField::FieldText, SettingsField::WindowBack}) {
        if (const auto value = colourSettings.colour(field))
            paint(field, colourOf(*value));
    }
}

void MainWindow::paint(SettingsField field, const QColor& colour) {
    switch (field) {
        case SettingsField::KeyBack:
            for (QPushButton* key : digitButtons)
                setColour(key, QPalette::Button, colour);
            setColour(separatorButton, QPalette::Button, colour);
            break;
        case SettingsField::FieldBack:
            setColour(display, QPalette::Base, colour);
            setColour(tapeView, QPalette::Base, colour);
            break;
        case SettingsField::FieldText:
            setColour(display, QPalette::Text, colour);
            setColour(tapeView, QPalette::Text, colour);
            break;
        case SettingsField::WindowBack:
            setColour(centralWidget(), QPalette::Window, colour);
            break;
    }
}

// A colour command. A cancelled dialog is no failure: the command goes on with
// the dialog's current colour. The keys' command stores before it paints; the
// others paint first.
void MainWindow::runColourCommand(SettingsField field) {
    if (const auto chosen = askColour(this, dialogColour))
        dialogColour = *chosen;
    const QColor colour = dialogColour;
    if (field != SettingsField::KeyBack)
        paint(field, colour);
    if (field == SettingsField::WindowBack)
        setColour(decimalModeBox, QPalette::Window, colour);
    colourSettings.setColour(field, valueOf(colour));
    coloursUnsaved = !settingsFile.write(colourSettings);
    if (field == SettingsField::KeyBack)
        paint(field, colour);
    render();
}

void MainWindow::copyDisplay() {
    QGuiApplication::clipboard()->setText(display->text());
}

// Before Ctrl+C reaches the window's shortcut, the focused control may claim
// it. The display claims it always, though it copies only text chosen in it:
// with nothing chosen, its claim is withheld so that the shortcut copies the
// whole display. The tape copies its selected line, and is let claim the key
// for that.
bool MainWindow::routeCopyKey(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride ||
        !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
        return false;
    if (watched == display && !display->hasSelectedText())
        return true;
    if (watched == tapeView && tapeView->currentIndex().isValid()) {
        event->accept();
        return true;
    }
    return false;
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (centred)
        return;
    centred = true;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    Q_EMIT closing();
    event->accept();
}

// The key map listens on the window and on the controls that take part in
// calculating. A character the focused control ignores travels on to its
// parents, so the window maps only what reaches it first hand, while no
// control has the focus: a character is never applied twice, and never at all
// while the export key has the focus.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (routeCopyKey(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        // The window's own focus widget, which receives its keys even while
        // the window is not the active one.
        const QWidget* focus = focusWidget();
        const bool firstHand = watched != this || focus == nullptr || focus == this;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (firstHand && text.size() == 1) {
            if (const auto key = keyForCharacter(text.front().unicode()))
                press(*key);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
