// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/main_window.h"

#include "core/key_map.h"
#include "resources/program_icon.h"
#include "ui/designed_look.h"
#include "ui/form_design.h"
#include "ui/key_style.h"
#include "ui/status_bar.h"
#include "ui/tape_model.h"
#include "ui/tape_view.h"
#include "ui/twips.h"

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
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize clientSize = twips::size(6990, 4020);  // below the menu bar
constexpr int statusBarHeight = twips::pixels(255);
constexpr int panelWidth = twips::pixels(1440);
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

// Places a control as designed: its name, place, face, tooltip and name for
// screen readers.
void setUpAsDesigned(QWidget* control, const char* objectName, const QRect& place, Face face,
                     const char* accessibleName, const char* toolTip) {
    control->setObjectName(objectName);
    control->setGeometry(place);
    control->setFont(designed::font(face.pointSize, face.bold));
    if (*accessibleName)
        control->setAccessibleName(QString::fromUtf8(accessibleName));
    control->setToolTip(QString::fromUtf8(toolTip));
}

void setUpAsDesigned(QWidget* control, const ControlSpec& designed) {
    setUpAsDesigned(control, designed.objectName,
                    twips::rect(designed.left, designed.top, designed.width, designed.height),
                    designed.face, designed.accessibleName, designed.toolTip);
}

// The menu's colour commands, one for each settings field.
struct ColourCommand {
    SettingsField field;
    const char* objectName;
    const char* caption;
};
constexpr std::array colourCommands{
    ColourCommand{SettingsField::KeyBack, "mnuButtonS", "Бутони"},
    ColourCommand{SettingsField::FieldBack, "mnuText", "Теккстово поле"},
    ColourCommand{SettingsField::FieldText, "mnuTXT", "Текст"},
    ColourCommand{SettingsField::WindowBack, "mnuFon", "Заден фон"}};

}  // namespace

MainWindow::MainWindow(QWidget* parent) : MainWindow(SettingsFile::forThisProgram(), parent) {}

MainWindow::MainWindow(SettingsFile settingsFile, QWidget* parent)
    : QMainWindow(parent),
      calculator(numberLocaleOf(QLocale())),
      settingsFile(std::move(settingsFile)),
      colourSettings(this->settingsFile.read()) {
    setObjectName("Form1");
    setWindowTitle(u"Нумира"_s);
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

    // The opening sequence: the colours from the settings, then everything
    // else drawn from the calculator's initial state (the memory keys
    // disabled, the separator key enabled on the empty display, the decimal
    // mode the locale writes).
    applyColours();
    render();

    setFixedSize(clientSize.width(), menuBar()->sizeHint().height() + clientSize.height());
    display->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::createDisplay() {
    display = new QLineEdit(centralWidget());
    setUpAsDesigned(display, displaySpec);
    display->setReadOnly(true);
    display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display->setMaxLength(Calculator::displayLimit);
    setColour(display, QPalette::Base, colourOf(displayBackColour));
    setColour(display, QPalette::Text, colourOf(displayTextColour));
    display->installEventFilter(this);
}

void MainWindow::createKeypad() {
    auto* keyStyle = new KeyStyle;
    keyStyle->setParent(this);
    for (const KeySpec& designed : keypad) {
        auto* button = new QPushButton(QString::fromUtf8(designed.caption), centralWidget());
        setUpAsDesigned(button, designed.objectName,
                        twips::rect(designed.left, designed.top, designed.width, designed.height),
                        designed.face, designed.accessibleName, designed.toolTip);
        button->setAutoDefault(false);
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
                if (isDigit(designed.key))
                    digitButtons[digitOf(designed.key)] = button;
                break;
        }
    }
}

void MainWindow::createTape() {
    tapeModel = new TapeModel(calculator.tape(), this);
    tapeView = new TapeView(centralWidget());
    setUpAsDesigned(tapeView, tapeSpec);
    tapeView->setModel(tapeModel);
    tapeView->installEventFilter(this);
    connect(tapeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { tapeSelectionChangedByUser(current.row()); });

    saveHistoryButton = new QPushButton(u"Запис"_s, centralWidget());
    setUpAsDesigned(saveHistoryButton, saveHistorySpec);
    saveHistoryButton->setAutoDefault(false);
    connect(saveHistoryButton, &QPushButton::clicked, this, &MainWindow::exportHistory);
    // No key map here: while the export key has the focus, typing does nothing.
}

void MainWindow::createDecimalModeBox() {
    decimalModeBox = new QCheckBox(u"дес. запетая"_s, centralWidget());
    setUpAsDesigned(decimalModeBox, decimalModeBoxSpec);
    // The system's sans runs wider than the face the box was sized for: it
    // grows to the right, where nothing stands, rather than cut its caption.
    decimalModeBox->resize(std::max(decimalModeBox->width(), decimalModeBox->sizeHint().width()),
                           decimalModeBox->height());
    setColour(decimalModeBox, QPalette::WindowText, colourOf(0x000000FF));
    // The box keeps its own background: the window's colour reaches it only
    // when the user chooses a window background.
    decimalModeBox->setAutoFillBackground(true);
    setColour(decimalModeBox, QPalette::Window, decimalModeBox->palette().color(QPalette::Window));
    decimalModeBox->installEventFilter(this);
    connect(decimalModeBox, &QCheckBox::clicked, this, &MainWindow::setPointMode);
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
    memoryPanel = bar->addPanel(u"memoryPanel"_s, panelWidth, 0);
    decimalModePanel = bar->addPanel(u"decimalModePanel"_s, panelWidth, 0);
    messagePanel = bar->addPanel(u"messagePanel"_s, panelWidth, 1);
}

void MainWindow::createMenu() {
    QMenu* menu = menuBar()->addMenu(u"Меню"_s);
    menu->menuAction()->setObjectName("mnuMenu");
    menu->setObjectName("mnuMenuPopup");

    QMenu* colours = menu->addMenu(u"Цветове"_s);
    colours->menuAction()->setObjectName("mnuColors");
    for (const ColourCommand& designed : colourCommands) {
        QAction* command = colours->addAction(QString::fromUtf8(designed.caption));
        command->setObjectName(designed.objectName);
        connect(command, &QAction::triggered, this,
                [this, field = designed.field] { runColourCommand(field); });
    }

    QAction* saveHistory = menu->addAction(u"Запиши историята като..."_s);
    saveHistory->setObjectName("mnuSaveHistory");
    connect(saveHistory, &QAction::triggered, this, &MainWindow::exportHistory);
    menu->addSeparator()->setObjectName("mnumnu");
    QAction* copy = menu->addAction(u"Копирай"_s);
    copy->setObjectName("mnuCopy");
    connect(copy, &QAction::triggered, this, &MainWindow::copyDisplay);
    // Ctrl+C copies the display as the menu item does, wherever the focus is,
    // unless the focused control holds a selection of its own (routeCopyKey).
    auto* copyKey = new QShortcut(QKeySequence::Copy, this);
    connect(copyKey, &QShortcut::activated, this, &MainWindow::copyDisplay);
    menu->addSeparator()->setObjectName("mnumnu2");
    QAction* about = menu->addAction(u"За Numira"_s);
    about->setObjectName("mnuAbout");
    connect(about, &QAction::triggered, this, &MainWindow::aboutRequested);
    menu->addSeparator()->setObjectName("mnu0");
    QAction* exit = menu->addAction(u"&Exit"_s);
    exit->setObjectName("mnuExit");
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::setTabOrderAsDesigned() {
    QWidget* previous = nullptr;
    for (const std::string_view name : tabOrder()) {
        auto* widget = centralWidget()->findChild<QWidget*>(
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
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

    display->setText(fromUtf8(state.display));
    separatorButton->setEnabled(state.separatorEnabled);
    memoryStoreButton->setEnabled(state.memoryStoreEnabled);

    const bool memoryHeld = !state.memory.empty();
    memoryRecallButton->setEnabled(memoryHeld);
    memoryEraseButton->setEnabled(memoryHeld);
    memoryPanel->setText(memoryHeld ? u"Памет: "_s + fromUtf8(state.memory) : u"Памет: Празна"_s);
    messagePanel->setText(coloursUnsaved ? settingsNotSavedText() : QString());

    const bool point = state.decimalMode == DecimalMode::Point;
    const QString caption = point ? u"дес. точка"_s : u"дес. запетая"_s;
    decimalModeBox->setChecked(point);
    decimalModeBox->setText(caption);
    // A screen reader says what the user sees, so voice commands that name
    // the caption find the box.
    decimalModeBox->setAccessibleName(caption);
    decimalModePanel->setText(point ? u"десетична точка "_s : u"десетична запетая "_s);

    tapeModel->sync();
    startFollowing();
}

// The check box's click: ticked is point mode.
void MainWindow::setPointMode(bool ticked) {
    calculator.setDecimalMode(ticked ? DecimalMode::Point : DecimalMode::Comma);
    render();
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
    // The tape already holds this selection: it is not the user's change.
    const QScopedValueRollback showing(showingTapeSelection, true);
    tapeView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void MainWindow::tapeSelectionChangedByUser(int row) {
    HistoryTape& tape = calculator.tape();
    if (showingTapeSelection || row < 0 || row == tape.selectedIndex())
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
            QMessageBox::warning(this, u"Нумира"_s, *failure);
    }
    followTimer.start();
}

// Paints each element from its settings field; a field that is missing or
// holds no colour leaves the designed colour. The check box keeps its own
// background here: only the menu's window colour reaches it.
void MainWindow::applyColours() {
    for (const SettingsField field : settingsFields) {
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
    QGuiApplication::clipboard()->setText(fromUtf8(calculator.state().display));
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
