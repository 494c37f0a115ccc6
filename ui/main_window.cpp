// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/main_window.h"

#include "core/key_map.h"
#include "resources/program_icon.h"
#include "ui/announcer.h"
#include "ui/centre_on_screen.h"
#include "ui/colour_commands.h"
#include "ui/designed_look.h"
#include "ui/form_design.h"
#include "ui/heap_trim.h"
#include "ui/key_style.h"
#include "ui/qt_text.h"
#include "ui/status_bar.h"
#include "ui/tape/tape_follower.h"
#include "ui/tape/tape_view.h"
#include "ui/twips.h"
#include "ui/user_messages.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

constexpr QSize clientSize = twips::size(designedWindow.clientWidth, designedWindow.clientHeight);
constexpr int statusBarHeight = twips::pixels(designedWindow.statusBarHeight);

NumberLocale numberLocaleOf(const QLocale& locale) {
    return numberLocaleFor(locale.decimalPoint().toStdString(),
                           locale.groupSeparator().toStdString());
}

// Whether text is shown by taking characters off the end of shown.
bool takesOffTheEnd(const QString& shown, const QString& text) {
    return !text.isEmpty() && text.size() < shown.size() && shown.startsWith(text);
}

// Writes the display. Characters taken off its end go as a text field's
// Backspace takes them, so that a screen reader says what was removed, not
// the text as it was; any other change replaces the whole text.
void writeDisplay(QLineEdit* display, const QString& text) {
    const QString shown = display->text();
    if (takesOffTheEnd(shown, text)) {
        display->deselect();
        display->end(false);
        for (qsizetype i = text.size(); i < shown.size(); ++i)
            display->backspace();
    } else if (text != shown) {
        display->setText(text);
    }
}

// Places a control as designed: its name, place, face, tooltip, name for
// screen readers and designed colours.
void setUpAsDesigned(QWidget* control, const DesignedControl& designed, LookKeeper& look) {
    control->setObjectName(toQString(designed.objectName));
    control->setGeometry(twips::rect(designed.left, designed.top, designed.width, designed.height));
    control->setFont(designed::font(designed.face.pointSize, designed.face.bold));
    control->setAccessibleName(
        toQString(designed.accessibleName ? designed.accessibleName : designed.caption));
    control->setToolTip(toQString(designed.toolTip));
    if (designed.backColour)
        look.setColour(control, control->backgroundRole(), designed::colour(*designed.backColour));
    if (designed.textColour)
        look.setColour(control, control->foregroundRole(), designed::colour(*designed.textColour));
}

static_assert(
    [] {
        for (std::size_t i = 0; i < statusPanels.size(); ++i) {
            if (static_cast<std::size_t>(statusPanels[i].panel) != i)
                return false;
        }
        return true;
    }(),
    "the status panels are listed in the order of StatusPanel");

}  // namespace

MainWindow::MainWindow(SettingsFile settingsFile, QWidget* parent)
    : QMainWindow(parent),
      engine(numberLocaleOf(QLocale())),
      look(new LookKeeper(this)),
      announcer(new Announcer(this)) {
    setObjectName(toQString(designedWindow.objectName));
    setWindowTitle(toQString(designedWindow.title));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(numira::resources::programIcon());

    createClientArea();
    createDisplay();
    createKeypad();
    createTape();
    createDecimalModeBox();
    createStatusBar();
    createMenu();
    createShortcuts();
    setTabOrderAsDesigned();
    installEventFilter(this);
    colours = std::make_unique<ColourCommands>(std::move(settingsFile), *look, centralWidget());

    // The opening sequence: the colours from the settings, then everything
    // else drawn from the calculator's initial state (the memory keys
    // disabled, the separator key enabled on the empty display, the decimal
    // mode the locale writes).
    colours->paintFromSettings();
    render();
    look->keep(centralWidget());
    look->keep(statusBar());

    fitHeightToMenuBar();
    menuBar()->installEventFilter(this);
    display->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::setColourAsker(ColourAsker asker) {
    colours->setAsker(std::move(asker));
}

void MainWindow::createClientArea() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("client"));
    central->setFixedSize(clientSize.width(), clientSize.height() - statusBarHeight);
    central->setAutoFillBackground(true);
    // The calculator keeps its designed fonts and light face on any desktop;
    // the menu bar and the dialogs follow the desktop.
    central->setFont(designed::font());
    look->setPalette(central, designed::palette());
    setCentralWidget(central);
}

void MainWindow::createDisplay() {
    display = new QLineEdit(centralWidget());
    setUpAsDesigned(display, designedDisplay, *look);
    display->setReadOnly(true);
    display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display->setMaxLength(Calculator::displayLimit);
    display->installEventFilter(this);
}

void MainWindow::createKeypad() {
    auto* keyStyle = new KeyStyle;
    keyStyle->setParent(this);
    for (const DesignedKey& designed : keypad) {
        auto* key = new QPushButton(toQString(designed.control.caption), centralWidget());
        setUpAsDesigned(key, designed.control, *look);
        key->setAutoDefault(false);
        if (isGraphical(designed))
            key->setStyle(keyStyle);
        key->installEventFilter(this);
        connect(key, &QPushButton::clicked, this, [this, which = designed.key] { press(which); });
        keyButtons[indexOf(designed.key)] = key;
    }
}

void MainWindow::createTape() {
    tapeView = new TapeView(centralWidget());
    setUpAsDesigned(tapeView, designedTape, *look);
    tapeFollower = new TapeFollower(engine.tape(), tapeView, this);
    tapeView->installEventFilter(this);

    saveHistoryButton = new QPushButton(toQString(designedSaveHistoryKey.caption), centralWidget());
    setUpAsDesigned(saveHistoryButton, designedSaveHistoryKey, *look);
    saveHistoryButton->setAutoDefault(false);
    connect(saveHistoryButton, &QPushButton::clicked, this, &MainWindow::exportHistory);
    // No key map here: while the export key has the focus, typing does nothing.
}

void MainWindow::createDecimalModeBox() {
    decimalModeBox = new QCheckBox(toQString(designedDecimalModeBox.caption), centralWidget());
    setUpAsDesigned(decimalModeBox, designedDecimalModeBox, *look);
    // The system's sans runs wider than the face the box was sized for: it
    // grows to the right, where nothing stands, rather than cut its caption.
    decimalModeBox->resize(std::max(decimalModeBox->width(), decimalModeBox->sizeHint().width()),
                           decimalModeBox->height());
    // The box keeps its own background: the window's colour reaches it only
    // when the user chooses a window background.
    decimalModeBox->setAutoFillBackground(true);
    look->setColour(decimalModeBox, QPalette::Window,
                    decimalModeBox->palette().color(QPalette::Window));
    decimalModeBox->installEventFilter(this);
    connect(decimalModeBox, &QCheckBox::clicked, this, &MainWindow::setPointMode);
}

void MainWindow::createStatusBar() {
    auto* bar = new StatusBar(this);
    bar->setObjectName(toQString(designedStatusBar.objectName));
    bar->setAccessibleName(toQString(designedStatusBar.accessibleName));
    bar->setFixedHeight(statusBarHeight);
    bar->setFont(designed::font());
    look->setPalette(bar, designed::palette());
    bar->setAutoFillBackground(true);  // else the window's face, which the desktop colours
    setStatusBar(bar);
    for (const DesignedPanel& designed : statusPanels) {
        panels[static_cast<std::size_t>(designed.panel)] = bar->addPanel(
            toQString(designed.objectName), twips::pixels(designed.minimumWidth), designed.stretch);
    }
}

void MainWindow::createMenu() {
    QMenu* menu = menuBar()->addMenu(toQString(designedMenu.caption));
    menu->menuAction()->setObjectName(toQString(designedMenu.objectName));
    menu->setObjectName(toQString(designedMenu.objectName) + QStringLiteral("Popup"));

    QMenu* colours = menu->addMenu(toQString(designedColourMenu.caption));
    colours->menuAction()->setObjectName(toQString(designedColourMenu.objectName));
    for (const DesignedMenuItem& designed : colourMenuItems)
        addMenuItem(colours, designed);
    for (const DesignedMenuItem& designed : menuItems)
        addMenuItem(menu, designed);

    // F10 opens the menu, as on the other desktops; its caption has no
    // access key of its own.
    auto* openMenu = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(openMenu, &QShortcut::activated, this,
            [this, menu] { menuBar()->setActiveAction(menu->menuAction()); });
}

// Keys beyond the design's, as every desktop calculator has them. They belong
// to the window: a menu or a dialog that is open takes its keys first, so
// Escape closes it before it clears.
void MainWindow::createShortcuts() {
    auto* clearKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(clearKey, &QShortcut::activated, this, [this] { press(Key::Clear); });
    // Ctrl+V and Shift+Insert, as the desktop binds pasting.
    auto* pasteKey = new QShortcut(QKeySequence::Paste, this);
    connect(pasteKey, &QShortcut::activated, this, &MainWindow::pasteNumber);
}

void MainWindow::addMenuItem(QMenu* menu, const DesignedMenuItem& designed) {
    QAction* item =
        designed.caption ? menu->addAction(toQString(designed.caption)) : menu->addSeparator();
    item->setObjectName(toQString(designed.objectName));
    // Ctrl+C gives way to a control that holds a selection of its own
    // (routeCopyKey).
    if (designed.shortcut != QKeyCombination())
        item->setShortcut(designed.shortcut);
    if (designed.command != MenuCommand::None) {
        connect(item, &QAction::triggered, this, [this, &designed] { runMenuCommand(designed); });
    }
}

void MainWindow::runMenuCommand(const DesignedMenuItem& designed) {
    switch (designed.command) {
        case MenuCommand::None:
            break;
        case MenuCommand::Colour:
            colours->run(designed.colourField, this);
            render();
            break;
        case MenuCommand::SaveHistory:
            exportHistory();
            break;
        case MenuCommand::Copy:
            copyDisplay();
            break;
        case MenuCommand::About:
            Q_EMIT aboutRequested();
            break;
        case MenuCommand::Exit:
            close();
            break;
    }
}

void MainWindow::setTabOrderAsDesigned() {
    QWidget* previous = nullptr;
    for (const std::string_view name : tabOrder()) {
        auto* widget = centralWidget()->findChild<QWidget*>(toQString(name));
        Q_ASSERT(widget);
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

// The window is as high as its menu bar and the designed client area. The
// desktop's font sets the menu bar's height, at the start and whenever the
// font changes while the program runs.
void MainWindow::fitHeightToMenuBar() {
    setFixedSize(clientSize.width(), menuBar()->sizeHint().height() + clientSize.height());
}

void MainWindow::press(Key key) {
    const QString shown = display->text();
    const PressOutcome outcome = engine.press(key);
    render();
    announcer->sayAfterPress(key, outcome, engine.state(), focusedDisplayRewritten(shown));
    // A cleared long tape frees megabytes amid the heap.
    if (key == Key::ClearTape)
        giveFreedHeapBack();
}

// A focused text field read anew is spoken by the screen reader itself; one
// left as it was, or cut short as by Backspace, is not.
bool MainWindow::focusedDisplayRewritten(const QString& shown) const {
    const QString now = display->text();
    return display->hasFocus() && now != shown && !takesOffTheEnd(shown, now);
}

void MainWindow::render() {
    const CalculatorState& state = engine.state();

    writeDisplay(display, toQString(state.display));
    button(Key::Separator)->setEnabled(state.separatorEnabled);
    button(Key::MemoryStore)->setEnabled(state.memoryStoreEnabled);

    const bool memoryHeld = !state.memory.empty();
    button(Key::MemoryRecall)->setEnabled(memoryHeld);
    button(Key::MemoryErase)->setEnabled(memoryHeld);
    panel(StatusPanel::Memory)->setText(memoryStateText(state));
    panel(StatusPanel::Message)->setText(colours->unsaved() ? settingsNotSavedText() : QString());

    const bool point = state.decimalMode == DecimalMode::Point;
    const QString caption = decimalModeCaption(state.decimalMode);
    decimalModeBox->setChecked(point);
    decimalModeBox->setText(caption);
    // Its name follows its caption, so voice commands that name what the user
    // sees find the box. Set only when it changes: Qt 6.4.2 tells the screen
    // reader of a new name even when it is the same, on every key press.
    if (decimalModeBox->accessibleName() != caption)
        decimalModeBox->setAccessibleName(caption);
    panel(StatusPanel::DecimalMode)->setText(decimalModePanelText(state.decimalMode));

    tapeFollower->tapeChanged();
}

// The check box's click: ticked is point mode.
void MainWindow::setPointMode(bool ticked) {
    engine.setDecimalMode(ticked ? DecimalMode::Point : DecimalMode::Comma);
    render();
    announcer->sayDecimalMode(engine.state().decimalMode);
}

// Saves every line of the tape to a file the user names. The follow timer,
// back on once the tape is gathered, ticks through the dialog's own event loop.
void MainWindow::exportHistory() {
    const auto [lines, end] = tapeFollower->gatherForExport();

    const QString fileName = askSaveFileName(this);
    if (!fileName.isEmpty())
        saveHistoryFile(this, fileName, {lines, end});
}

void MainWindow::copyDisplay() {
    const QString text = toQString(engine.state().display);
    QGuiApplication::clipboard()->setText(text);
    announcer->say(copiedText(text));
}

// Puts the clipboard's number on the display. A text that is not one number
// changes nothing, and a screen reader says why.
void MainWindow::pasteNumber() {
    const PastedNumber pasted = engine.paste(QGuiApplication::clipboard()->text().toStdString());
    if (!pasted) {
        announcer->say(pasteRefusedText(pasted.refusal));
        return;
    }
    const QString shown = display->text();
    render();
    announcer->sayPasted(engine.state(), focusedDisplayRewritten(shown));
}

// The display's own menu, Qt's, but for its copy: with no text chosen in the
// display it copies the whole display, as Ctrl+C and "Копирай" do. A paste
// stands after it: the read-only display has none of Qt's.
void MainWindow::showDisplayMenu(const QPoint& where) {
    const std::unique_ptr<QMenu> menu(display->createStandardContextMenu());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt's item, found by the object name Qt gives it (checked on Qt 6.8.2 and 6.11.2).
    const auto isCopy = [](const QAction* item) {
        return item->objectName() == QLatin1StringView("edit-copy");
    };
#else
    // Qt 6.4.2 names none of its items: found by its caption, in Qt's translation as the menu
    // shows it.
    const QString copyCaption = QCoreApplication::translate("QLineEdit", "&Copy");
    const auto isCopy = [&copyCaption](const QAction* item) {
        return item->text().section(u'\t', 0, 0) == copyCaption;
    };
#endif
    const QList<QAction*> items = menu->actions();
    const auto copy = std::ranges::find_if(items, isCopy);
    if (copy != items.end() && !display->hasSelectedText()) {
        (*copy)->setEnabled(true);
        connect(*copy, &QAction::triggered, this, &MainWindow::copyDisplay);
    }

    // With an access key and the shortcut after a tab, as Qt's own items.
    const QString keys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    auto* paste = new QAction(QStringLiteral("&Постави") + u'\t' + keys, menu.get());
    paste->setObjectName(QStringLiteral("edit-paste"));
    paste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    connect(paste, &QAction::triggered, this, &MainWindow::pasteNumber);
    const auto afterCopy = copy == items.end() ? items.begin() : std::next(copy);
    menu->insertAction(afterCopy == items.end() ? nullptr : *afterCopy, paste);
    menu->exec(where);
}

// Before Ctrl+C reaches the window's shortcut, the focused control may claim
// it. The display claims it always, though it copies only text chosen in it
// (checked on Qt 6.4.2: let claim it with nothing chosen, it copied nothing):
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
    centreOnScreen(*this);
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
    if (watched == menuBar()) {
        // Fitted once the menu bar has taken in its new font or style (checked
        // on Qt 6.4.2: fitted at once, the window kept its old height).
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            QMetaObject::invokeMethod(this, &MainWindow::fitHeightToMenuBar, Qt::QueuedConnection);
        return QMainWindow::eventFilter(watched, event);
    }
    if (routeCopyKey(watched, event))
        return true;
    if (watched == display && event->type() == QEvent::ContextMenu) {
        showDisplayMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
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
