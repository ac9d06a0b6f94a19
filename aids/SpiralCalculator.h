#pragma once
// The spiral calculator: the spiral reinforcement of a job's piles, in 12 m
// bars, and the two bar rows that order it.

#include "aids/AidWindow.h"
#include "aids/spiral.h"

#include <array>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;

namespace aids {

class SpiralCalculator : public AidWindow {
    Q_OBJECT
public:
    explicit SpiralCalculator(QWidget* parent = nullptr);

signals:
    // "&Enviar": the rows for the bar list, which the main window hands to
    // the editor. Enviar is offered only while someone receives them.
    void sendRequested(const aids::SpiralOrder& order);

private:
    void recompute();
    void clearInputs();
    void send();
    SpiralInputs inputs() const;
    QWidget* buildInputs();
    QWidget* buildResults();
    QWidget* buildPieces();
    QLabel* result(const QString& name, QGridLayout* grid, int row, int column);

    QComboBox* bar_;
    NumberField* diameter_;
    std::array<NumberField*, 3> pitch_{};
    std::array<NumberField*, 3> length_{};
    NumberField *lap_, *piles_;
    QLabel *perimeter_, *withoutLaps_, *spiralsWithoutLaps_, *lapLength_, *perPile_, *total_;
    std::array<QLabel*, 3> turns_{};
    QLabel *fullPieces_, *lastPiece_;
    QPushButton* enviar_;
    std::optional<SpiralOrder> order_;
};

} // namespace aids
