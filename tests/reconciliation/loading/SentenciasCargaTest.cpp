// The statements a load, a refresh and a reload send do not grow with the ledger lines: the same
// operations on 10 and on 300 lines send the same number.

#include <gtest/gtest.h>

#include "reconciliation/loading/ComandosCarga.h"
#include "reconciliation/loading/Mensajes.h"
#include "reconciliation/loading/MotorCarga.h"
#include "reconciliation/loading/RecargaConciliacion.h"
#include "reconciliation/loading/RefrescoBanco.h"
#include "reconciliation/loading/RefrescoCuenta.h"
#include "session/Dll_Display.h"
#include "support/Entorno.h"

namespace trelvada::conciliacion {
namespace {

// Accepts the header unconditionally, so the load goes on to send its statements.
struct Validacion : ValidacionCabecera {
    bool DatosValidos() override { return true; }
};

// Statements sent by each stage of one run of medir, with the rows listed and the summary text as
// proof that the stages did real work.
struct Cuentas {
    qint64 carga = 0, refresco = 0, recarga = 0;
    qint64 listadas = 0;
    QString resumen;  // the refresh's change summary
    // Leaves out listadas, which differs on purpose (10 against 300), and resumen, which the test
    // checks apart.
    bool operator==(const Cuentas& o) const {
        return carga == o.carga && refresco == o.refresco && recarga == o.recarga;
    }
};

// GoogleTest finds this overload through its argument's namespace and prints the counts when a
// comparison fails.
void PrintTo(const Cuentas& c, std::ostream* os) {
    *os << "carga " << c.carga << ", refresco " << c.refresco << ", recarga " << c.recarga;
}

// `n` debit and `n` credit lines; then one amount changes, one line vanishes and one is new
// before the refresh.
Cuentas medir(const QString& modo, int n) {
    prueba::EntornoPrueba e;
    e.sesion().CantidadDecimales = QStringLiteral("2");
    ModeloTrelvada m(e.sesion());
    m.ModoConciliacion = modo;
    sesion::Dll_Display aviso;
    Validacion cabecera;
    // Both periods are the same January, so in CTA mode the debits reach the left list and the
    // credits the right, and the load lists every line in either mode.
    for (const auto& [campo, texto] :
         {std::pair{"IdConciliacion", "7"}, std::pair{"Fecha", "15/03/2024"}, std::pair{"CUENTA", "1110"},
          std::pair{"FechaD", "01/01/2024"}, std::pair{"FechaH", "31/01/2024"},
          std::pair{"FechaD2", "01/01/2024"}, std::pair{"FechaH2", "31/01/2024"}})
        m.TxtFields.fijarTexto(QString::fromLatin1(campo), QString::fromLatin1(texto));
    auto linea = [&](int secuencia, const char* dh) {
        e.ejecutar(
            "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, "
            "Detalle, "
            "NroComprobanteBancario, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG) VALUES "
            "('1110', '2024-01-10', 'FC', '0001', '00000123', 'A', ?, ?, 'Detalle', 'CH-1', ?, 1, 10, 2024, "
            "'A')",
            {QString::fromLatin1(dh), prueba::importe(100 + secuencia), secuencia});
    };
    // Debits take the even sequences from 2 and credits the odd ones from 3, which leaves 1 free
    // for the line added later. With n = 5 the last is 11.
    for (int i = 1; i <= n; ++i) {
        linea(2 * i, "D");
        linea(2 * i + 1, "H");
    }
    ClsAccesoDatos& datos = e.datos();
    Cuentas c;
    // The counter keeps running, so each stage is measured as the difference from a reading taken
    // just before it, after the test's own inserts and edits.
    qint64 antes = datos.sentenciasEnviadas();
    if (m.banco())
        CargarMovimientosBco(m, cabecera, aviso);
    else
        CargarMovimientosCta(m, cabecera, aviso);
    c.carga = datos.sentenciasEnviadas() - antes;
    c.listadas = m.Lvw.cantidadMostradas() + m.Lvw2.cantidadMostradas();

    // Sequence 2 goes from 102 to 7, 4 disappears and 1 appears: one change of each kind. Both 2
    // and 4 must exist, so n has to be at least 2.
    e.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = ? WHERE SECUENCIA = 2", {prueba::importe(7)});
    e.ejecutar("DELETE FROM MV_ASIENTOS WHERE SECUENCIA = 4");
    linea(1, "D");
    antes = datos.sentenciasEnviadas();
    if (m.banco())
        RefrescarMovimientosBco(m, aviso, true);
    else
        RefrescarMovimientosCta(m, aviso, true);
    c.refresco = datos.sentenciasEnviadas() - antes;
    // Taken before the reload, so the last message is the refresh's. Without a message the text
    // stays empty and the test's check of the summary fails.
    if (!e.dialogos.mensajes().isEmpty()) c.resumen = e.dialogos.mensajes().last().texto;

    antes = datos.sentenciasEnviadas();
    CargarConciliacion(m, aviso, false);
    c.recarga = datos.sentenciasEnviadas() - antes;
    return c;
}

class SentenciasCarga : public ::testing::TestWithParam<const char*> {};

TEST_P(SentenciasCarga, NoCrecenConLasLineas) {
    const QString modo = QString::fromLatin1(GetParam());
    const Cuentas pocas = medir(modo, 5), muchas = medir(modo, 150);
    EXPECT_EQ(pocas.listadas, 10);
    EXPECT_EQ(muchas.listadas, 300);
    EXPECT_EQ(pocas, muchas);
    // The refresh did find what changed.
    for (const Cuentas* c : {&pocas, &muchas}) EXPECT_EQ(c->resumen, mensajes::resumenCambios(1, 1, 1));
}

// Both modes run because medir calls different load and refresh functions for each.
INSTANTIATE_TEST_SUITE_P(Modos, SentenciasCarga, ::testing::Values("CTA", "BCO"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace trelvada::conciliacion
