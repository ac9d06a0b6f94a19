#pragma once
// The editor's header: the fields that say which list and element are on
// screen (client, project, front, list, element, sheet, quantity), the
// picker of the elements already typed, the supplier-mark box and the two
// weights. It fills its pickers, creates clients and projects through the
// clients code, and reports what the rest of the editor must follow.

#include "editor/header/identification.h"
#include "editor/storage/persistence.h"
#include "editor/model/lines.h"
#include "ui/Context.h"

#include <QSet>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace editor {

class ListHeader : public QWidget {
    Q_OBJECT
public:
    explicit ListHeader(ui::Context& context, QWidget* parent = nullptr);

    ElementKey key() const;
    QString quantity() const;
    bool supplierMarks() const;
    void setSupplierMarks(bool on);
    // Fills the client and element-name pickers from the store.
    void loadPickers();

    // The choices, as the fields' events make them (the editor's callers too).
    void chooseClient(const QString& name);
    bool enterClient(); // Enter or leaving with text: lookup, or offer to create
    void setClientCode(const QString& code);
    void takeBack(const QString& clientCode, const QString& projectName);
    void chooseProject(const QString& name);
    void leaveProject();
    void chooseFront(const QString& front);
    void chooseList(const QString& list);
    void chooseElement(const QString& name);
    // Fills "Plano" with the element's sheets and asks for the element's load.
    void loadByNumber();
    void leaveQuantity();
    void leaveTextField(QComboBox* field, int maxChars);

    // What the rest of the editor sets in the header.
    void showWeights(const QString& element, const QString& list);
    void setQuantityText(const QString& quantity);
    // Element name, number and sheet of an element on screen; locked: the
    // three and the quantity cannot be changed (stock and meshes).
    void setElement(const QString& elemento, const QString& numero, const QString& plano,
                    bool locked);
    void setNumber(const QString& numero);
    // A saved element joins the pickers.
    void addSaved(const ElementKey& key);
    // Empties the element part: name, number and sheet as a new element has
    // them, or as `fields` say.
    void clearElement();
    void clearElement(const ElementFields& fields);
    // "NUEVA CARTILLA": no list, no element, no typed elements.
    void clearList();
    void clearTypedElements(bool items);
    void focusTypedElements();
    // What the help line says while the named field has the focus; empty for
    // fields without a hint of their own.
    static QString hintFor(const QString& objectName);
    // Tells the stored weight of the list named in the header (the rest of
    // the list while the element on screen is not stored).
    void refreshListWeight();

    // The fields in the order Enter walks them, and the ones Tab reaches
    // only after the grids and buttons.
    QList<QWidget*> typingPath() const;
    QList<QWidget*> afterButtons() const;

signals:
    void metreMarksChanged(bool metreMarks);
    void supplierMarksToggled(bool on);
    void quantityEdited(const QString& quantity);
    // The stored weight of the chosen list (FPesoT); empty when none.
    void restOfListChanged(const QString& kilos);
    // The element part was emptied (the bar sheet follows).
    void elementCleared();
    void elementChosen(const editor::PseudoElement& element);
    void typedElementChosen(const QString& item);
    // The element named in the header is to be loaded.
    void loadRequested();
    // Enter in "Cantidad": the header is done, the bars come next.
    void quantityEntered();
    void helpChanged(const QString& text);
    // A new client is created in the client window, which opens the editor again.
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void wire();
    void completeProject(const QString& name);
    // Leaving "Cartilla" with a name typed: the list named is the list the
    // element will be saved in, so its weight and elements follow it; the
    // element on screen stays.
    void leaveList();
    bool keyPressed(QObject* watched, QKeyEvent* key);
    void focusLeft(QObject* watched);

    ui::Context& context_;
    QSet<QObject*> left_;                            // fields whose leaving was handled
    QString acceptedQuantity_ = QStringLiteral("1"); // "Cantidad" when it was last left or set
    QString shownList_;                              // the list whose weight and elements are shown

    QComboBox* cliente_;
    QLineEdit* cCliente_;
    QComboBox* obra_;
    QLineEdit* cObra_;
    QComboBox* frente_;
    QComboBox* lista_;
    QComboBox* elemento_;
    QLineEdit* numero_;
    QComboBox* plano_;
    QLineEdit* cantidad_;
    QComboBox* elementos_;
    QLabel* pesoL_;
    QLabel* pesoE_;
    QCheckBox* marca_;
};

} // namespace editor
