#pragma once
// "Enviar Pedidos a Morvel Zafro": picks a stored list, takes its purchase
// order data and sends it (the send sequence), then opens the user's e-mail
// program with the file attached.

#include "exchange/SendSequence.h"
#include "exchange/mail.h"
#include "ui/Context.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace exchange {

class SendOrderWindow : public QWidget {
    Q_OBJECT
public:
    explicit SendOrderWindow(ui::Context& context, QWidget* parent = nullptr);

    // The pickers, as their choices run them (tests call them too).
    void chooseClient(const QString& name);
    void chooseProject(const QString& name);
    void chooseFront(const QString& front);
    void chooseList(const QString& list);
    // "&Crear Archivo" and "&Correo".
    SendResult crearArchivo();
    void correo();

    OrderData orderData() const;
    const SendResult& lastSent() const { return last_; }
    // How the e-mail program is started; tests replace it so none starts.
    std::function<bool(const MailCommand&)> startMail = [](const MailCommand& c) {
        return startMailClient(c);
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void wire();
    void showOrderData(const OrderData& order);
    ui::ListChoice listChoice() const;
    // Runs a handler; a database failure shows its description.
    void guarded(const std::function<void()>& handler);

    ui::Context& context_;
    QString clienteCode_, obraCode_;
    SendResult last_;

    QComboBox* cliente_;
    QComboBox* obra_;
    QComboBox* frente_;
    QComboBox* lista_;
    QLineEdit* ordenC_;
    QLabel* fecha_;
    QDate fechaValue_;
    QDateEdit* desde_;
    QDateEdit* hasta_;
    QPlainTextEdit* observaciones_;
    QPushButton* crear_;
    QPushButton* correo_;
    QPushButton* cerrar_;
};

} // namespace exchange
