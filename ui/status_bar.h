// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QStatusBar>

#include <memory>

class QHBoxLayout;
class QLabel;

// StatusBar1: text panels side by side across the bar's designed 17 pixels.
// QStatusBar keeps five of those for margins of its own and leaves its items
// twelve, less than one line of the designed 8 pt text (the same on Qt 6.4.2,
// 6.8.2 and 6.11.2); here the panels take all but the top pixel. They are the
// bar's own children, so that a screen reader's "read the status bar" finds
// them there (Orca 48 reads only the bar's direct children, Orca 43 its whole
// subtree); a layout of their own, installed on no widget, places them.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);
    ~StatusBar() override;

    // A sunken text panel, never narrower than minimumWidth and wider when
    // its text needs it; stretch shares out what the panels leave of the bar.
    QLabel* addPanel(const QString& objectName, int minimumWidth, int stretch);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePanels();

    std::unique_ptr<QHBoxLayout> panels;
};
