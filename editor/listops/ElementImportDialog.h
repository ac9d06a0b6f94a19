#pragma once
// "Importar Elementos": chosen elements of another list copied into the
// list open in the editor. Modal; stays open after each import.

#include "editor/model/lines.h"
#include "ui/Context.h"
#include "ui/Sheet.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class SheetView;
}

namespace editor {

class ElementImportDialog : public QDialog {
    Q_OBJECT
public:
    // `target`: client code, project code, front and list receiving the elements.
    ElementImportDialog(ui::Context& context, const ElementKey& target, QWidget* parent = nullptr);
    ~ElementImportDialog() override;

    ui::Sheet& elementos() { return elementos_; }
    // Something was imported since the window opened.
    bool imported() const { return imported_; }

    // The pickers' handlers, as choosing an entry runs them.
    void chooseClient(const QString& name);
    void chooseProject(const QString& name);
    void chooseFront(const QString& front);
    void chooseList(const QString& list);
    void selectAll(bool on);
    // "&Importar".
    void importChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    ElementKey source() const;
    void guarded(const std::function<void()>& handler);

    ui::Context& context_;
    ElementKey target_;
    ui::Sheet elementos_;
    ui::SheetView* view_ = nullptr;
    QComboBox *empresa_, *obra_, *frente_, *lista_;
    QLineEdit *cEmpresa_, *cObra_, *listaE_;
    QCheckBox* todos_;
    QPushButton *importar_, *cerrar_;
    bool imported_ = false;
    bool placed_ = false;
};

} // namespace editor
