#pragma once

#include <QList>
#include <deque>
#include <functional>
#include <optional>
#include <variant>

#include "platform/Dialogos.h"

namespace trelvada {

// Dialogs that answer from queues and record every question. When a queue is empty the answer is
// the dialog's default (OK, the first button, a cancel for the others), and the question is
// counted in `sinGuion`, so a test never hangs and can assert that nothing went unanswered.
class DialogosGuionados : public Dialogos {
  public:
    struct Registro {
        QString tipo;  // "mensaje", "entrada", "abrir", "guardar", "fecha", "lista"
        QString titulo;
        QString texto;
        int estilo = 0;
        const QObject* padre = nullptr;  // the owner the box was given
        QRect zonaLibre;                 // the area of the screen the box was to keep clear of
    };

    void responder(int codigo) { mensajes_.push_back(codigo); }
    // An answer chosen by the box itself (its text), before the queue: nothing lets the queue
    // answer. For a test that walks many commands, each asking its own questions.
    std::function<std::optional<int>(const QString& texto, int estilo)> porTexto;
    void responderEntrada(std::optional<QString> texto) { entradas_.push_back(std::move(texto)); }
    void responderArchivo(std::optional<QString> ruta) { archivos_.push_back(std::move(ruta)); }
    void responderFecha(std::optional<QDate> fecha) { fechas_.push_back(fecha); }
    void responderLista(std::optional<EleccionLista> e) { listas_.push_back({std::move(e), false}); }
    // The next pick list's statement is refused by the database: the list says so (a box) and
    // nothing is chosen.
    void rechazarLista() { listas_.push_back({std::nullopt, true}); }

    const QList<Registro>& registros() const { return registros_; }
    QList<Registro> mensajes() const;
    QStringList textos() const;
    int sinGuion() const { return sinGuion_; }
    bool quedanRespuestas() const;
    void limpiar();

    int mensaje(const QString& texto, int estilo, const QString& titulo) override;
    std::optional<QString> entrada(const QString& texto, const QString& titulo,
                                   const QString& porDefecto) override;
    std::optional<QString> abrirArchivo(const PedidoArchivo& pedido) override;
    std::optional<QString> guardarArchivo(const PedidoArchivo& pedido) override;
    std::optional<QDate> elegirFecha(const QDate& inicial) override;
    std::optional<EleccionLista> elegirDeLista(const PedidoLista& pedido) override;

    // The answer a message box gives when no answer was queued: its first button (Cancel for
    // Retry/Cancel, so that a test never repeats a failure for ever).
    static int respuestaPorDefecto(int estilo);

  private:
    std::deque<int> mensajes_;
    std::deque<std::optional<QString>> entradas_;
    std::deque<std::optional<QString>> archivos_;
    std::deque<std::optional<QDate>> fechas_;
    struct RespuestaLista {
        std::optional<EleccionLista> eleccion;
        bool rechazada = false;
    };
    std::deque<RespuestaLista> listas_;
    QList<Registro> registros_;
    int sinGuion_ = 0;
};

}  // namespace trelvada
