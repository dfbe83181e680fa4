#pragma once

// A box that shows a result: read-only and greyed like a disabled box, and
// a result too long for it shortened by FitResult, never cut off at its end.
// The box holds the whole result, which its tooltip shows and screen readers
// read.

#include <QLineEdit>

#include "calc/number_text.h"

namespace kalkuron {

class ResultBox : public QLineEdit {
public:
    // The format is the one the results are written in.
    ResultBox(NumberFormat format, QWidget* parent);

    // What the box shows of its text: all of it, or FitResult's shortening.
    QString Shown() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect TextRect() const;
    void ShowWholeInToolTip();

    NumberFormat format_;
};

}  // namespace kalkuron
