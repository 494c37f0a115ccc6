// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPalette>

class QWidget;

// Holds the designed look of a window's designed area while the desktop
// changes under it. A desktop theme reloaded at run time (qt6ct re-reading its
// settings, say) sets its palette on the application, or on every widget, and
// may set a font or a style; each of these would replace a designed colour or
// face. The keeper watches every widget of the areas it keeps and, on a
// palette, font or style change, gives the widget back what the design gives
// it: its own colours and face where it has them, and otherwise whatever its
// parent has, as at the start. Widgets outside the kept areas (the menu bar,
// menus, dialogs) follow the desktop. Checked on Qt 6.4.2 with each of these
// changes made as a theme makes them (tests/ui/tst_look.cpp).
class LookKeeper : public QObject {
    Q_OBJECT
public:
    explicit LookKeeper(QObject* parent = nullptr);

    // Gives widget a palette of its own: every role, so that nothing of the
    // desktop's palette reaches it or the widgets inside it.
    void setPalette(QWidget* widget, const QPalette& palette);
    // Gives widget one colour of its own; its other colours stay as they are.
    void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

    // Keeps root and every widget inside it as they stand now: the colours
    // given through this keeper, the fonts set on them, and for the rest what
    // each inherits.
    void keep(QWidget* root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Look {
        QPalette palette;  // only the roles the widget has of its own
        QFont font;        // only what was set on the widget itself
    };
    void restore(QWidget* widget, const Look& look);

    QHash<const QWidget*, Look> looks;
};
