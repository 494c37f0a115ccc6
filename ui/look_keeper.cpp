// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/look_keeper.h"

#include <QEvent>
#include <QWidget>

LookKeeper::LookKeeper(QObject* parent) : QObject(parent) {}

void LookKeeper::setPalette(QWidget* widget, const QPalette& palette) {
    QPalette own = palette;
    own.setResolveMask(~QPalette::ResolveMask(0));
    looks[widget].palette = own;
    widget->setPalette(own);
}

void LookKeeper::setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette& own = looks[widget].palette;
    own.setColor(role, colour);
    widget->setPalette(own);
}

void LookKeeper::keep(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        Look& look = looks[widget];
        // A font set on the widget is its own; any other it inherits.
        if (widget->testAttribute(Qt::WA_SetFont))
            look.font = widget->font();
        widget->installEventFilter(this);
        connect(widget, &QObject::destroyed, this, [this, widget] { looks.remove(widget); });
    }
}

bool LookKeeper::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            if (const auto look = looks.constFind(static_cast<QWidget*>(watched));
                look != looks.constEnd())
                restore(static_cast<QWidget*>(watched), *look);
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

// Setting what the widget already has changes nothing and sends no event, so
// a restore ends the changes it causes.
void LookKeeper::restore(QWidget* widget, const Look& look) {
    widget->setPalette(look.palette);
    widget->setFont(look.font);
}
