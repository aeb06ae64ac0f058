#include "import/BorrarMovimiento.h"

#include "core/Configuracion.h"
#include "reconciliation/store/AlmacenConciliacion.h"

namespace trelvada::importacion {

using conciliacion::ListaConciliacion;
namespace der = conciliacion::der;
namespace izq = conciliacion::izq;

namespace {

const QString kAvisoOperador = QStringLiteral("Aviso al Operador");

// Deletes the row's stored rows and then takes it off the list; a refusal is shown and changes
// nothing.
void quitar(core::Sesion& sesion, ListaConciliacion& lista, qint64 fila,
            const std::function<void()>& borrar) {
    try {
        borrar();
    } catch (const ErrorTrelvada& e) {
        sesion.dialogos.mensaje(e.info().descripcion, estilo::kCritico, kAvisoOperador + QLatin1Char('!'));
        return;
    }
    lista.quitar({fila});
}

// The ID of the selected row when it may be deleted; nothing, after telling the user why, when
// the list is empty, no row with an ID is selected or the row is checked.
std::optional<qint64> idBorrable(core::Sesion& sesion, const ListaConciliacion& lista,
                                 std::optional<qint64> fila, const QString& elegir) {
    auto& dialogos = sesion.dialogos;
    if (lista.filas() == 0) {
        dialogos.mensaje(kSinMovimientos, estilo::kInformacion, QStringLiteral("Aviso al Usuario"));
        return std::nullopt;
    }
    const qint64 id = fila && *fila >= 0 && *fila < lista.filas() ? lista.fila(*fila).id : 0;
    if (id <= 0) {
        dialogos.mensaje(elegir, estilo::kSoloAceptar, TituloAplicacion());
        return std::nullopt;
    }
    if (lista.fila(*fila).marcada) {
        dialogos.mensaje(kQuitarMarca, estilo::kInformacion, kAvisoOperador + QLatin1Char('!'));
        return std::nullopt;
    }
    return id;
}

void borrarDerecha(core::Sesion& sesion, ListaConciliacion& lista, std::optional<qint64> fila) {
    auto& dialogos = sesion.dialogos;
    const auto borrable = idBorrable(sesion, lista, fila, kElegirDerecha);
    if (!borrable) return;
    const qint64 id = *borrable;
    const auto& f = lista.fila(*fila);
    const QString pregunta = QStringLiteral("Desea borrar el comprobante ") + f.comprobante +
                             QStringLiteral(" (") + lista.texto(*fila, der::kImporte).trimmed() +
                             QStringLiteral("$ ) ") + f.concepto;
    if (dialogos.mensaje(pregunta, estilo::kSiNo | estilo::kPregunta, kAvisoOperador) != respuesta::kSi)
        return;
    quitar(sesion, lista, *fila, [&] { conciliacion::AlmacenConciliacion(sesion).borrarMovimiento(id); });
}

void borrarIzquierda(core::Sesion& sesion, ListaConciliacion& lista, std::optional<qint64> fila) {
    auto& dialogos = sesion.dialogos;
    const auto borrable = idBorrable(sesion, lista, fila, kElegirIzquierda);
    if (!borrable) return;
    const qint64 id = *borrable;
    const auto& f = lista.fila(*fila);
    const QString tc = f.tc;
    const QString comprobante = f.comprobante;
    const QString sucursal = comprobante.mid(0, 4);
    const QString numero = comprobante.mid(4, 8);
    const QString letra = comprobante.mid(12, 1);
    const QString pregunta = QStringLiteral("Desea borrar el comprobante ") + tc + QLatin1Char(' ') +
                             sucursal + numero + letra + QStringLiteral(" (") +
                             lista.texto(*fila, izq::kImporte).trimmed() + QStringLiteral("$ ) ") +
                             f.concepto;
    if (dialogos.mensaje(pregunta, estilo::kSiNo | estilo::kPregunta, kAvisoOperador) != respuesta::kSi)
        return;

    const QString permitido = core::Cfg(sesion, QStringLiteral("EQU_CYB_CreditoCaja")).trimmed();
    // Without the setting no voucher type is the balancing entries': a blank one would match every
    // line without a type and take journal lines of any account with it.
    if (permitido.isEmpty()) {
        dialogos.mensaje(kSinTipoConfigurado, estilo::kExclamacion, QStringLiteral("Atencion"));
        return;
    }
    if (tc.trimmed().compare(permitido, Qt::CaseInsensitive) != 0) {
        dialogos.mensaje(QStringLiteral("Solo se puede borrar los comprobantes ") + permitido,
                         estilo::kInformacion, QStringLiteral("Atencion"));
        return;
    }
    // The line, its link rows and the whole journal voucher go together or not at all.
    quitar(sesion, lista, *fila, [&] {
        conciliacion::AlmacenConciliacion(sesion).borrarLineaConAsiento(id, tc, sucursal, numero, letra);
    });
}

}  // namespace

void CmdBorrarManual(core::Sesion& sesion, const ConciliacionAbierta& conciliacion,
                     ListaConciliacion& izquierda, ListaConciliacion& derecha, bool ListaDerechaActiva,
                     std::optional<qint64> filaSeleccionada, const std::function<void()>& CalcularTotales) {
    if (PermiteEscritura(sesion.dialogos, conciliacion)) {
        if (ListaDerechaActiva)
            borrarDerecha(sesion, derecha, filaSeleccionada);
        else
            borrarIzquierda(sesion, izquierda, filaSeleccionada);
    }
    if (CalcularTotales) CalcularTotales();
}

}  // namespace trelvada::importacion
