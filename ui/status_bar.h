// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QStatusBar>

class QLabel;

// StatusBar1: text panels side by side across the bar's designed 17 pixels.
// QStatusBar keeps five of those for margins of its own and leaves its items
// twelve, less than one line of the designed 8 pt text (the same on Qt 6.4.2,
// 6.8.2 and 6.11.2); here the panels take all but the top pixel.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    // A sunken text panel, never narrower than minimumWidth and wider when
    // its text needs it; stretch shares out what the panels leave of the bar.
    QLabel* addPanel(const QString& objectName, int minimumWidth, int stretch);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* panels;
};
