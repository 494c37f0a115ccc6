// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/main_window.h"

#include "core/key_map.h"
#include "resources/program_icon.h"
#include "ui/announcer.h"
#include "ui/designed_look.h"
#include "ui/form_design.h"
#include "ui/key_style.h"
#include "ui/status_bar.h"
#include "ui/tape/tape_model.h"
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
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>

namespace {

using namespace Qt::StringLiterals;

constexpr QSize clientSize = twips::size(designedWindow.clientWidth, designedWindow.clientHeight);
constexpr int statusBarHeight = twips::pixels(designedWindow.statusBarHeight);
constexpr int followInterval = 15;  // ms

NumberLocale numberLocaleOf(const QLocale& locale) {
    return numberLocaleFor(locale.decimalPoint().toStdString(),
                           locale.groupSeparator().toStdString());
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Writes the display. Characters taken off its end go as a text field's
// Backspace takes them, so that a screen reader says what was removed, not
// the text as it was; any other change replaces the whole text.
void writeDisplay(QLineEdit* display, const QString& text) {
    const QString shown = display->text();
    if (!text.isEmpty() && text.size() < shown.size() && shown.startsWith(text)) {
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
    control->setObjectName(QString::fromUtf8(designed.objectName));
    control->setGeometry(twips::rect(designed.left, designed.top, designed.width, designed.height));
    control->setFont(designed::font(designed.face.pointSize, designed.face.bold));
    control->setAccessibleName(
        QString::fromUtf8(designed.accessibleName ? designed.accessibleName : designed.caption));
    control->setToolTip(QString::fromUtf8(designed.toolTip));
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
      settingsFile(std::move(settingsFile)),
      colourSettings(this->settingsFile.read()),
      look(new LookKeeper(this)),
      announcer(new Announcer(this)) {
    setObjectName(QString::fromUtf8(designedWindow.objectName));
    setWindowTitle(QString::fromUtf8(designedWindow.title));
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
    setTabOrderAsDesigned();
    installEventFilter(this);

    followTimer.setObjectName(u"Timer1"_s);
    followTimer.setInterval(followInterval);
    connect(&followTimer, &QTimer::timeout, this, &MainWindow::followTick);

    // The opening sequence: the colours from the settings, then everything
    // else drawn from the calculator's initial state (the memory keys
    // disabled, the separator key enabled on the empty display, the decimal
    // mode the locale writes).
    applyColours();
    render();
    look->keep(centralWidget());
    look->keep(statusBar());

    setFixedSize(clientSize.width(), menuBar()->sizeHint().height() + clientSize.height());
    display->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::createClientArea() {
    auto* central = new QWidget(this);
    central->setObjectName(u"client"_s);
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
        auto* key = new QPushButton(QString::fromUtf8(designed.control.caption), centralWidget());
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
    tapeModel = new TapeModel(engine.tape(), this);
    tapeView = new TapeView(centralWidget());
    setUpAsDesigned(tapeView, designedTape, *look);
    tapeView->setModel(tapeModel);
    tapeView->installEventFilter(this);
    connect(tapeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { tapeSelectionChangedByUser(current.row()); });

    saveHistoryButton =
        new QPushButton(QString::fromUtf8(designedSaveHistoryKey.caption), centralWidget());
    setUpAsDesigned(saveHistoryButton, designedSaveHistoryKey, *look);
    saveHistoryButton->setAutoDefault(false);
    connect(saveHistoryButton, &QPushButton::clicked, this, &MainWindow::exportHistory);
    // No key map here: while the export key has the focus, typing does nothing.
}

void MainWindow::createDecimalModeBox() {
    decimalModeBox =
        new QCheckBox(QString::fromUtf8(designedDecimalModeBox.caption), centralWidget());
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
    bar->setObjectName(u"StatusBar1"_s);
    bar->setFixedHeight(statusBarHeight);
    bar->setFont(designed::font());
    look->setPalette(bar, designed::palette());
    bar->setAutoFillBackground(true);  // else the window's face, which the desktop colours
    setStatusBar(bar);
    for (const DesignedPanel& designed : statusPanels) {
        panels[static_cast<std::size_t>(designed.panel)] =
            bar->addPanel(QString::fromUtf8(designed.objectName),
                          twips::pixels(designed.minimumWidth), designed.stretch);
    }
}

void MainWindow::createMenu() {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(designedMenu.caption));
    menu->menuAction()->setObjectName(QString::fromUtf8(designedMenu.objectName));
    menu->setObjectName(QString::fromUtf8(designedMenu.objectName) + u"Popup"_s);

    QMenu* colours = menu->addMenu(QString::fromUtf8(designedColourMenu.caption));
    colours->menuAction()->setObjectName(QString::fromUtf8(designedColourMenu.objectName));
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

void MainWindow::addMenuItem(QMenu* menu, const DesignedMenuItem& designed) {
    QAction* item = designed.caption ? menu->addAction(QString::fromUtf8(designed.caption))
                                     : menu->addSeparator();
    item->setObjectName(QString::fromUtf8(designed.objectName));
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
            runColourCommand(designed.colourField);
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
        auto* widget = centralWidget()->findChild<QWidget*>(
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        Q_ASSERT(widget);
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void MainWindow::press(Key key) {
    engine.press(key);
    render();
    announcer->sayAfterPress(key, engine.state(), display->hasFocus());
#if defined(__GLIBC__)
    // A cleared long tape frees megabytes amid the heap, which glibc keeps
    // for the program until it is asked to hand them back.
    if (key == Key::ClearTape)
        malloc_trim(0);
#endif
}

void MainWindow::render() {
    const CalculatorState& state = engine.state();

    writeDisplay(display, fromUtf8(state.display));
    button(Key::Separator)->setEnabled(state.separatorEnabled);
    button(Key::MemoryStore)->setEnabled(state.memoryStoreEnabled);

    const bool memoryHeld = !state.memory.empty();
    button(Key::MemoryRecall)->setEnabled(memoryHeld);
    button(Key::MemoryErase)->setEnabled(memoryHeld);
    panel(StatusPanel::Memory)->setText(memoryStateText(state));
    panel(StatusPanel::Message)->setText(coloursUnsaved ? settingsNotSavedText() : QString());

    const bool point = state.decimalMode == DecimalMode::Point;
    const QString caption = decimalModeCaption(state.decimalMode);
    decimalModeBox->setChecked(point);
    decimalModeBox->setText(caption);
    // Its name follows its caption, so voice commands that name what the user
    // sees find the box.
    decimalModeBox->setAccessibleName(caption);
    panel(StatusPanel::DecimalMode)
        ->setText(point ? u"десетична точка "_s : u"десетична запетая "_s);

    tapeModel->sync();
    startFollowing();
}

// The check box's click: ticked is point mode.
void MainWindow::setPointMode(bool ticked) {
    engine.setDecimalMode(ticked ? DecimalMode::Point : DecimalMode::Comma);
    render();
    announcer->sayDecimalMode(engine.state().decimalMode);
}

// One step of the follow timer. Once the selection rests on the newest line
// and is recorded, the timer stops until something can move it again.
void MainWindow::followTick() {
    engine.tape().followTick();
    showTapeSelection();
    if (engine.tape().isSettled())
        followTimer.stop();
}

// Starts the follow timer unless it runs already: restarting it on every key
// would hold its tick back for as long as keys come faster than its interval.
void MainWindow::startFollowing() {
    if (!engine.tape().isSettled() && !followTimer.isActive())
        followTimer.start();
}

void MainWindow::showTapeSelection() {
    const auto selected = engine.tape().selectedIndex();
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
    HistoryTape& tape = engine.tape();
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
    const auto [lines, end] = engine.tape().gatherForExport();
    showTapeSelection();
    startFollowing();

    const QString fileName = askSaveFileName(this);
    if (!fileName.isEmpty())
        saveHistoryFile(this, fileName, {lines, end});
}

// Paints each element from its settings field; a field that is missing or
// holds no colour leaves the designed colour. The check box keeps its own
// background here: only the menu's window colour reaches it.
void MainWindow::applyColours() {
    for (const SettingsField field : settingsFields) {
        if (const auto value = colourSettings.colour(field))
            paint(field, designed::colour(*value));
    }
}

void MainWindow::paint(SettingsField field, const QColor& colour) {
    switch (field) {
        case SettingsField::KeyBack:
            for (const DesignedKey& designed : keypad) {
                if (designed.takesKeyColour)
                    look->setColour(button(designed.key), QPalette::Button, colour);
            }
            break;
        case SettingsField::FieldBack:
            look->setColour(display, QPalette::Base, colour);
            look->setColour(tapeView, QPalette::Base, colour);
            break;
        case SettingsField::FieldText:
            look->setColour(display, QPalette::Text, colour);
            look->setColour(tapeView, QPalette::Text, colour);
            break;
        case SettingsField::WindowBack:
            look->setColour(centralWidget(), QPalette::Window, colour);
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
        look->setColour(decimalModeBox, QPalette::Window, colour);
    colourSettings.setColour(field, designed::colourValue(colour));
    coloursUnsaved = !settingsFile.write(colourSettings);
    if (field == SettingsField::KeyBack)
        paint(field, colour);
    render();
}

void MainWindow::copyDisplay() {
    const QString text = fromUtf8(engine.state().display);
    QGuiApplication::clipboard()->setText(text);
    announcer->say(copiedText(text));
}

// The display's own menu, Qt's, but for its copy: with no text chosen in the
// display it copies the whole display, as Ctrl+C and "Копирай" do.
void MainWindow::showDisplayMenu(const QPoint& where) {
    const std::unique_ptr<QMenu> menu(display->createStandardContextMenu());
    // Qt's item, found by its caption, in Qt's translation as the menu shows it.
    const QString copyCaption = QCoreApplication::translate("QLineEdit", "&Copy");
    for (QAction* item : menu->actions()) {
        if (!display->hasSelectedText() && item->text().section(u'\t', 0, 0) == copyCaption) {
            item->setEnabled(true);
            connect(item, &QAction::triggered, this, &MainWindow::copyDisplay);
        }
    }
    menu->exec(where);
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
