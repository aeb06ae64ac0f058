#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <optional>

#include "platform/Dialogos.h"
#include "platform/Error.h"
#include "platform/Moneda.h"

namespace trelvada {

// The suite's utility operations: text fitting, amount and date conversion, the stored form of
// passwords and the windows' error dialog.
class ClsUtilidades {
  public:
    explicit ClsUtilidades(Dialogos& dialogos) : dialogos_(dialogos) {}

    // Null (or an invalid value) as the empty text; whole REAL values without ".0".
    static QString ValorNulo(const QVariant& valor);
    // The trimmed text right-justified with blanks in the width (never cut).
    static QString CodigoAncho(const QString& texto, int ancho = 4);
    static QString AjustarLargo(const QString& texto, int ancho);
    // The text (not trimmed) right-aligned, padded with blanks on the left.
    static QString AlinearDerecha(const QString& texto, int ancho);
    // The amount of a money text as lists and boxes show it; empty or non-numeric reads 0.
    static Moneda ValorMoneda(const QString& texto, const QLocale& locale = QLocale());
    // Its whole-number part (the decimals are cut).
    static qint64 ValorEntero(const QString& texto, const QLocale& locale = QLocale());
    static double ValorDoble(const QString& texto, const QLocale& locale = QLocale());
    static QString SeparadorDecimal(const QLocale& locale = QLocale());
    // The folder with the path separator at its end.
    static QString CarpetaConBarra(const QString& carpeta);
    static QString QuitarCaracteres(const QString& texto, const QString& caracteres);
    static QString Reemplazar(const QString& texto, const QString& viejo, const QString& nuevo);
    static QString RecortarTexto(const QString& texto);       // without trailing blanks
    static QStringView SinBlancosFinales(QStringView texto);  // the same, as a view of the text
    static bool EsVacio(const QString& texto) { return texto.isEmpty(); }
    static bool EstaEnLista(const QString& valor, const QStringList& lista) { return lista.contains(valor); }
    static int ContarPalabras(const QString& texto);

    struct Ruta {
        QString carpeta;
        QString archivo;    // name with extension
        QString nombre;     // name without extension
        QString extension;  // without its dot
    };
    static Ruta PartesRuta(const QString& ruta);

    // A "dd/mm/yyyy" (or "d/m/yy") box text as a date to bind; nothing when it is not a date.
    static std::optional<QDate> FechaSQL(const QString& texto);
    // The last day of a month; the year is the current one unless given.
    static int UltimoDia(int mes, int anio = 0);

    // The stored form of a password and back; each undoes the other. The stored form holds only
    // hex digits, so never a comma, a quote or a line break.
    static QString Codificar(const QString& texto);
    static QString Decodificar(const QString& almacenado);

    // An error as a person reads it: what happened first, its number and the engine's text after.
    static QString TextoDeError(const ErrorInfo& error);
    // The windows' error dialog, titled with the program and the routine: returns the answer (4 repeat, 5 go
    // on, any other leave). Another owner of the reconciliation's number (errores::kNumeroDeOtro)
    // is told alone, with OK, and leaves.
    int DialogoError(const ErrorInfo& error, const QString& rutina = {},
                     int botones = estilo::kAnularReintentarIgnorar | estilo::kCritico);
    // The date picker: the chosen date as "dd/mm/yyyy", nothing when cancelled.
    std::optional<QString> ElegirFecha(const QDate& inicial = {});

    Dialogos& dialogos() { return dialogos_; }

  private:
    Dialogos& dialogos_;
};

}  // namespace trelvada
