#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace trelvada {

// The program's title: every message box a person reads carries it.
inline const QString kTituloPrograma = QStringLiteral("Trelvada");

// Message-box answers, as the suite's dialogs return them.
namespace respuesta {
constexpr int kAceptar = 1;
constexpr int kCancelar = 2;
constexpr int kAnular = 3;
constexpr int kReintentar = 4;
constexpr int kIgnorar = 5;
constexpr int kSi = 6;
constexpr int kNo = 7;
}  // namespace respuesta

// Message-box styles: buttons plus icon plus default button.
namespace estilo {
constexpr int kSoloAceptar = 0;
constexpr int kAceptarCancelar = 1;
constexpr int kAnularReintentarIgnorar = 2;
constexpr int kSiNoCancelar = 3;
constexpr int kSiNo = 4;
constexpr int kReintentarCancelar = 5;
constexpr int kCritico = 16;
constexpr int kPregunta = 32;
constexpr int kExclamacion = 48;
constexpr int kInformacion = 64;
constexpr int kSegundoBoton = 256;
constexpr int kTercerBoton = 512;
}  // namespace estilo

// A modal pick list over a table or a statement (F5 lookups).
struct PedidoLista {
    QString titulo;
    QString sentencia;  // SELECT to list; values bound from `valores`
    QVariantList valores;
    QString columnaClave;       // the column whose value is returned
    QStringList columnasExtra;  // further columns returned in this order
    QString filtroInicial;
};

struct EleccionLista {
    QString clave;
    QStringList extras;
};

struct PedidoArchivo {
    QString titulo;
    QString filtro;  // "Textos (*.txt);;Todos (*)"
    QString carpeta;
    QString nombreInicial;
};

// The title a message box shows: the one given, or the program's own when none is (no box goes
// without a title).
inline QString TituloMensaje(const QString& titulo) {
    if (!titulo.trimmed().isEmpty()) return titulo;
    const QString programa = QCoreApplication::applicationName();
    return programa.isEmpty() ? kTituloPrograma : programa;
}

// The icon a message box shows: the one its style gives, or, when it gives none, the information
// icon for a notice and the question icon for a choice (no box goes without an icon).
inline int IconoMensaje(int estiloMsg) {
    constexpr int kIconos = estilo::kCritico | estilo::kPregunta | estilo::kInformacion;
    if ((estiloMsg & kIconos) != 0) return estiloMsg & kIconos;
    return (estiloMsg & 7) == estilo::kSoloAceptar ? estilo::kInformacion : estilo::kPregunta;
}

// Everything that asks the person in front of the program. The program uses the Qt implementation;
// tests install a scripted one. No logic class shows a window by any other road.
class Dialogos {
  public:
    virtual ~Dialogos() = default;

    // The window the boxes belong to: they show over it and keep it in front of the others. None:
    // the program's active window.
    void fijarPadre(QObject* padre) { padre_ = padre; }
    QObject* padre() const { return padre_.data(); }
    // The area of the screen (global coordinates) the boxes keep clear of: the row a question
    // speaks of, which the person must still see. Empty: none.
    void fijarZonaLibre(const QRect& zona) { zonaLibre_ = zona; }
    QRect zonaLibre() const { return zonaLibre_; }

    // Returns the answer code of the pressed button (respuesta::*).
    virtual int mensaje(const QString& texto, int estilo, const QString& titulo) = 0;
    // Returns nothing when cancelled.
    virtual std::optional<QString> entrada(const QString& texto, const QString& titulo,
                                           const QString& porDefecto) = 0;
    virtual std::optional<QString> abrirArchivo(const PedidoArchivo& pedido) = 0;
    virtual std::optional<QString> guardarArchivo(const PedidoArchivo& pedido) = 0;
    virtual std::optional<QDate> elegirFecha(const QDate& inicial) = 0;
    virtual std::optional<EleccionLista> elegirDeLista(const PedidoLista& pedido) = 0;
    // True when the last pick list could not show because the database refused its statement (the
    // list said so itself): nothing was chosen, and the caller keeps what it had.
    bool listaRechazada() const { return listaRechazada_; }

  protected:
    void anotarListaRechazada(bool rechazada) { listaRechazada_ = rechazada; }

  private:
    QPointer<QObject> padre_;
    QRect zonaLibre_;
    bool listaRechazada_ = false;
};

// Makes a window the owner of the boxes while it lives (a window opened over another), then gives
// the previous owner back.
class PadreDialogos {
  public:
    PadreDialogos(Dialogos& dialogos, QObject* padre) : dialogos_(dialogos), previo_(dialogos.padre()) {
        dialogos_.fijarPadre(padre);
    }
    ~PadreDialogos() { dialogos_.fijarPadre(previo_.data()); }
    PadreDialogos(const PadreDialogos&) = delete;
    PadreDialogos& operator=(const PadreDialogos&) = delete;

  private:
    Dialogos& dialogos_;
    QPointer<QObject> previo_;
};

// Keeps the boxes shown while it lives clear of an area of the screen (the row they speak of), then
// gives the previous area back.
class ZonaLibreDialogos {
  public:
    ZonaLibreDialogos(Dialogos& dialogos, const QRect& zona)
        : dialogos_(dialogos), previa_(dialogos.zonaLibre()) {
        dialogos_.fijarZonaLibre(zona);
    }
    ~ZonaLibreDialogos() { dialogos_.fijarZonaLibre(previa_); }
    ZonaLibreDialogos(const ZonaLibreDialogos&) = delete;
    ZonaLibreDialogos& operator=(const ZonaLibreDialogos&) = delete;

  private:
    Dialogos& dialogos_;
    QRect previa_;
};

}  // namespace trelvada
