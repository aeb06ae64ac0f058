#include "reconciliation/window/Finalizacion.h"

#include <QSet>

#include "ledger/LibroMayor.h"
#include "platform/ClsUtilidades.h"
#include "platform/Recordset.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/CabeceraTrelvada.h"
#include "reconciliation/window/ComandosTrelvada.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::conciliacion {

namespace {

QDate fechaDeCaja(const QString& texto) {
    const auto f = ClsUtilidades::FechaSQL(texto.trimmed());
    if (!f) throw ErrorTrelvada(13, mensajes::fechaIncorrectaDe(texto));
    return *f;
}

}  // namespace

bool LadoCompleto(core::Sesion& sesion, const ListaConciliacion& lista, const QString& cuenta,
                  const QString& fechaDesde, const QString& fechaHasta, const QString& debeHaber) {
    QString condicion;
    QVariantList valores;
    if (!fechaDesde.isEmpty()) {
        condicion += QStringLiteral("Fecha >= ? AND ");
        valores << fechaDeCaja(fechaDesde);
    }
    if (!fechaHasta.isEmpty()) {
        condicion += QStringLiteral("Fecha <= ? AND ");
        valores << fechaDeCaja(fechaHasta);
    }
    valores << cuenta.trimmed() << debeHaber;

    // The rows the list hides (reconciled) are in the reconciliation all the same.
    QSet<ClaveLinea> enLista;
    enLista.reserve(static_cast<qsizetype>(lista.enColeccion()));
    for (const FilaLista& f : lista.coleccion()) enLista.insert(f.clave);

    Recordset rs = mayor::LibroMayor(sesion.datos).clavesDelLado(condicion, valores);
    for (; !rs.Eof(); rs.MoveNext()) {
        for (int i = 0; i < 5; ++i)
            if (rs.Campo(i).isNull()) return false;  // a Null part equals no row's key
        if (!enLista.contains(
                ClaveLinea::desdeValores(rs.Campo(4), rs.Campo(1), rs.Campo(0), rs.Campo(2), rs.Campo(3))))
            return false;
    }
    return true;
}

bool TodoConciliado(core::Sesion& sesion, const ListaConciliacion& izquierda, const QString& numero) {
    QSet<qint64> marcadas;
    // The shown rows alone, because of what the filter hides: rows stored reconciled at the load
    // and checked still, which are ticked.
    for (const FilaLista& f : izquierda.mostradas()) {
        if (!f.marcada) return false;
        marcadas.insert(f.id);
    }
    // A pending stored line the list does not show ticked is pending, whatever the list shows.
    for (const qint64 id : AlmacenConciliacion(sesion).lineasPendientes(numero))
        if (!marcadas.contains(id)) return false;
    return true;
}

void cmdFinalizar_Click(ModeloTrelvada& m, ComandosTrelvada& comandos) {
    auto& s = m.sesion;
    const auto caja = [&m](const QString& c) { return m.TxtFields.texto(c); };
    // The reconciliation the window works on, whatever its number box holds.
    const QString tecleado = m.NumeroDeLaVentana();
    const QString numero = m.NumeroAlmacenado();
    const auto avisar = [&s](const QString& texto) {
        s.dialogos.mensaje(texto, estilo::kSoloAceptar | estilo::kInformacion, mensajes::kAvisoUsuario);
    };

    bool fin = false;
    QString saldos[4];
    qint64 filas = 0;
    const std::vector<std::function<void()>> pasos = {
        [&] {
            if (!TodoConciliado(s, m.Lvw, numero)) {
                avisar(mensajes::kSinConciliar);
                fin = true;
            }
        },
        [&] {
            if (m.banco()) return;
            const QString cuenta = m.CuentaDeLaVentana();
            if (!LadoCompleto(s, m.Lvw, cuenta, caja(campo::FechaD), caja(campo::FechaH),
                              QStringLiteral("D")) ||
                !LadoCompleto(s, m.Lvw2, cuenta, caja(campo::FechaD2), caja(campo::FechaH2),
                              QStringLiteral("H"))) {
                avisar(mensajes::kSinConciliar);
                fin = true;
            }
        },
        [&] {
            const int r = s.dialogos.mensaje(mensajes::confirmarFinalizar(tecleado),
                                             estilo::kSiNo | estilo::kPregunta | estilo::kSegundoBoton,
                                             mensajes::kAtencion);
            if (r != respuesta::kSi) fin = true;
        },
        [&] {
            // Read before the save, which resets the panel.
            saldos[0] = m.etiqueta(etq::lblSaldoAnt);
            saldos[1] = m.etiqueta(etq::lblSaldoAConc);
            saldos[2] = m.etiqueta(etq::lblSaldoConc);
            saldos[3] = m.etiqueta(etq::lblSaldoAct);
        },
        [&] {
            // Nothing is finalized unless the save completed.
            if (!comandos.GrabarAbierta()) fin = true;
        },
        [&] {
            // The header and its reopened rows, together: a finalized header never keeps an open mark.
            // Still this user's reconciliation: its lock is released after.
            filas = AlmacenConciliacion(s).finalizarConciliacion(numero);
        },
        [&] { comandos.CerrarConciliacion(); },
        [&] {
            if (filas > 0) return;
            avisar(mensajes::sinRegistros(tecleado));
            fin = true;
        },
        [&] {
            const int r = s.dialogos.mensaje(mensajes::finalizadaImprimir(numero.trimmed()),
                                             estilo::kSiNo | estilo::kPregunta, mensajes::kAvisoUsuario);
            if (r != respuesta::kSi) return;
            const auto punto = [](const QString& t) {
                return ClsUtilidades::Reemplazar(t, QStringLiteral(","), QStringLiteral("."));
            };
            comandos.ImprimirConciliacion(numero, punto(saldos[0]), punto(saldos[1]), punto(saldos[2]),
                                          punto(saldos[3]));
        },
    };
    ejecutarHastaFin(pasos, fin, [&s](const ErrorInfo& e) { return s.util.DialogoError(e, QString()); });
}

}  // namespace trelvada::conciliacion
