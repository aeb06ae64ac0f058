#include "import/BorrarMovimiento.h"

#include "core/Configuracion.h"
#include "import/Mensajes.h"
#include "platform/FallaBase.h"
#include "reconciliation/store/AlmacenConciliacion.h"

namespace trelvada::importacion {

using conciliacion::ListaConciliacion;
namespace der = conciliacion::der;
namespace izq = conciliacion::izq;

namespace {

// Deletes the row's stored rows and then takes it off the list; a refusal is shown and changes
// nothing.
void quitar(core::Sesion& sesion, ListaConciliacion& lista, qint64 fila,
            const std::function<void()>& borrar) {
    try {
        borrar();
    } catch (const ErrorTrelvada& e) {
        sesion.dialogos.mensaje(ComoErrorParaMostrar(e.info()).descripcion, estilo::kCritico,
                                mensajes::kTituloAvisoOperadorAlerta);
        return;
    }
    lista.quitar({fila});
}

// The ID of the selected row when it may be deleted; nothing, after telling the user why, when
// the list is empty, no row with an ID is selected or the row is checked.
std::optional<qint64> idBorrable(core::Sesion& sesion, const ListaConciliacion& lista,
                                 std::optional<qint64> fila, const QString& elegir) {
    auto& dialogos = sesion.dialogos;
    if (lista.cantidadMostradas() == 0) {
        dialogos.mensaje(mensajes::kSinMovimientosParaEliminar, estilo::kInformacion, mensajes::kTituloAviso);
        return std::nullopt;
    }
    const qint64 id = fila && *fila >= 0 && *fila < lista.cantidadMostradas() ? lista.fila(*fila).id : 0;
    if (id <= 0) {
        dialogos.mensaje(elegir, estilo::kSoloAceptar, TituloAplicacion());
        return std::nullopt;
    }
    if (lista.fila(*fila).marcada) {
        dialogos.mensaje(mensajes::kQuitarMarca, estilo::kInformacion, mensajes::kTituloAvisoOperadorAlerta);
        return std::nullopt;
    }
    return id;
}

void borrarDerecha(core::Sesion& sesion, ListaConciliacion& lista, std::optional<qint64> fila) {
    auto& dialogos = sesion.dialogos;
    const auto borrable = idBorrable(sesion, lista, fila, mensajes::kElegirDerecha);
    if (!borrable) return;
    const qint64 id = *borrable;
    const auto& f = lista.fila(*fila);
    const QString pregunta =
        mensajes::preguntaBorrar(f.comprobante, lista.texto(*fila, der::kImporte).trimmed(), f.concepto);
    if (dialogos.mensaje(pregunta, estilo::kSiNo | estilo::kPregunta, mensajes::kTituloAvisoOperador) !=
        respuesta::kSi)
        return;
    quitar(sesion, lista, *fila, [&] { conciliacion::AlmacenConciliacion(sesion).borrarMovimiento(id); });
}

void borrarIzquierda(core::Sesion& sesion, ListaConciliacion& lista, std::optional<qint64> fila) {
    auto& dialogos = sesion.dialogos;
    const auto borrable = idBorrable(sesion, lista, fila, mensajes::kElegirIzquierda);
    if (!borrable) return;
    const qint64 id = *borrable;
    const auto& f = lista.fila(*fila);
    const QString tc = f.tc;
    const QString comprobante = f.comprobante;
    const QString sucursal = comprobante.mid(0, 4);
    const QString numero = comprobante.mid(4, 8);
    const QString letra = comprobante.mid(12, 1);
    const QString pregunta =
        mensajes::preguntaBorrar(tc + QLatin1Char(' ') + sucursal + numero + letra,
                                 lista.texto(*fila, izq::kImporte).trimmed(), f.concepto);
    if (dialogos.mensaje(pregunta, estilo::kSiNo | estilo::kPregunta, mensajes::kTituloAvisoOperador) !=
        respuesta::kSi)
        return;

    const QString permitido = core::Cfg(sesion, QStringLiteral("EQU_CYB_CreditoCaja")).trimmed();
    // Without the setting no voucher type is the balancing entries': a blank one would match every
    // line without a type and take journal lines of any account with it.
    if (permitido.isEmpty()) {
        dialogos.mensaje(mensajes::kSinTipoConfigurado, estilo::kExclamacion, mensajes::kTituloAtencion);
        return;
    }
    if (tc.trimmed().compare(permitido, Qt::CaseInsensitive) != 0) {
        dialogos.mensaje(mensajes::soloSeBorranLosComprobantes(permitido), estilo::kInformacion,
                         mensajes::kTituloAtencion);
        return;
    }
    // The line, its link rows and the whole journal voucher go together or not at all.
    quitar(sesion, lista, *fila, [&] {
        conciliacion::AlmacenConciliacion(sesion).borrarLineaConAsiento(id, tc, sucursal, numero, letra);
    });
}

}  // namespace

void CmdBorrarManual(core::Sesion& sesion, ListaConciliacion& izquierda, ListaConciliacion& derecha,
                     bool ListaDerechaActiva, std::optional<qint64> filaSeleccionada,
                     const std::function<void()>& CalcularTotales) {
    if (ListaDerechaActiva)
        borrarDerecha(sesion, derecha, filaSeleccionada);
    else
        borrarIzquierda(sesion, izquierda, filaSeleccionada);
    if (CalcularTotales) CalcularTotales();
}

}  // namespace trelvada::importacion
