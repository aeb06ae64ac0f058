#include "reconciliation/loading/RefrescoBanco.h"

#include <optional>

#include "reconciliation/loading/MotorCarga.h"
#include "reconciliation/loading/RefrescoLado.h"

namespace trelvada::conciliacion {

namespace {

// The left table's stored lines of the account by their six-field key (first by ID), read once.
QHash<QString, FilaGuardada> retenidasSeisCampos(ModeloTrelvada& m) {
    QHash<QString, FilaGuardada> r;
    Recordset g = m.sesion.datos.AbrirConsulta(
        QStringLiteral(
            "SELECT ID, IMPORTE, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG "
            "FROM MV_CONCILIACION WITH(NOLOCK) WHERE CUENTA = ? ORDER BY ID"),
        {m.TxtFields.texto(QStringLiteral("CUENTA")).trimmed()});
    QVariantList clave;
    for (; !g.Eof(); g.MoveNext()) {
        clave.clear();
        for (int k = 2; k < 8; ++k) clave << g.Campo(k);
        const QString c = claveRetencion(clave);
        if (r.contains(c)) continue;
        std::optional<Moneda> importe;
        if (!g.EsNulo(QStringLiteral("IMPORTE"))) importe = g.Importe(QStringLiteral("IMPORTE"));
        r.insert(c, FilaGuardada{g.Campo(0).toLongLong(), importe});
    }
    ClsAccesoDatos::CerrarRecordset(g);
    return r;
}

}  // namespace

void RefrescarMovimientosBco(ModeloTrelvada& m, sesion::Dll_Display& aviso, bool agregarNuevos) {
    MotorCarga motor(m, aviso, Procedimiento::RefrescoBco);
    ContadoresCambio c;
    RefrescoLado izquierda(motor, Lado::Izquierda, c);
    try {
        // Read only when a line misses the eight-field key; rows stored before then are in it.
        std::optional<QHash<QString, FilaGuardada>> seis;
        const ResultadoPaso r = motor.recorrer(Lado::Izquierda, [&](const LineaAsiento& l) {
            // The eight-field key first, so that a line stored twice compares with its own row.
            const FilaGuardada* g = motor.retenida(l);
            if (g) {
                izquierda.trabajar(l, g, false);
                return;
            }
            if (!seis && !motor.paso([&] { seis = retenidasSeisCampos(m); }))
                seis.emplace();  // skipped: asked once
            const QString clave6 = claveRetencion(l, false);
            if (seis) {
                const auto it = seis->constFind(clave6);
                if (it != seis->constEnd()) {
                    izquierda.trabajar(l, &it.value(), false);
                    return;
                }
            }
            if (agregarNuevos) {
                const qint64 id = izquierda.AgregarLineaNueva(l);
                if (id != 0 && seis) seis->insert(clave6, FilaGuardada{id, l.importeFirmado()});
            }
        });
        izquierda.aplicar();
        motor.QuitarLineasDesaparecidas(Lado::Izquierda, r, c);
        motor.LiberarVinculosHuerfanos();
        motor.CierreRefresco(c);
    } catch (const Abandono&) {
        izquierda.aplicar();
        motor.limpiar();
    }
}

}  // namespace trelvada::conciliacion
