#pragma once
// Explanatory drawings painted by the program: the stirrup in its beam and
// the standard hooks. Not to scale.

#include <QWidget>

namespace aids {

class StirrupDrawing : public QWidget {
    Q_OBJECT
public:
    explicit StirrupDrawing(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {170, 190}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

enum class HookKind { Main90, Main180, Stirrup90, Stirrup135 };

class HookDrawing : public QWidget {
    Q_OBJECT
public:
    explicit HookDrawing(HookKind kind, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {220, 150}; }
    HookKind kind() const { return kind_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HookKind kind_;
};

} // namespace aids
