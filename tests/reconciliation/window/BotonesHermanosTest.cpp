#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QTreeView>

#include "CabeceraTrelvadaPrueba.h"
#include "platform/Carpetas.h"
#include "reconciliation/window/forms/CabeceraTrelvadaQt.h"

namespace trelvada::conciliacion::prueba {
namespace {

class Hermanos : public VentanaCabecera {
  protected:
    ModeloTrelvada& conFila() {
        cargar();
        FilaLista f = fila(m->Lvw, "1", false);
        f.textos[izq::kTC] = QStringLiteral("  FC");
        m->Lvw.agregar({m->Lvw.filaNueva(), f});
        m->acciones.filaSeleccionada = [this](Lado lado) { return lado == Lado::Izquierda ? seleccion : -1; };
        m->acciones.CmdCargar_Click = [this] { ++refrescos; };
        return *m;
    }
    void clic(const QString& boton) { m->acciones.clics.value(boton)(); }

    qint64 seleccion = -1;
    int refrescos = 0;
};

TEST_F(Hermanos, SinFilaElegidaNadaArranca) {
    conFila();
    int correcciones = 0;
    m->acciones.ModificarAsientos = [&](auto&&...) { ++correcciones; };
    clic(ctl::CmdCorregirAsiento);
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    clic(ctl::CmdModificar);
    EXPECT_EQ(mensajes(), QStringList{"Seleccione un movimiento a modificar!"});
    EXPECT_EQ(e.dialogos.mensajes()[0].titulo, "Trelvada");
    EXPECT_TRUE(e.escritorio.inicios.isEmpty());
    EXPECT_EQ(correcciones, 0);
    EXPECT_EQ(refrescos, 0);
}

TEST_F(Hermanos, CorregirAsientoPasaElComprobanteDeLaFila) {
    conFila();
    seleccion = 1;
    clic(ctl::CmdCorregirAsiento);
    ASSERT_EQ(e.escritorio.inicios.size(), 1);
    EXPECT_EQ(e.escritorio.inicios[0].programa,
              QDir(Carpetas::delPrograma()).filePath(QStringLiteral("asientos")));
    // A voucher type with blanks keeps them; the launcher then drops what precedes the first blank.
    EXPECT_TRUE(e.escritorio.inicios[0].argumentos.value(0).contains(
        QStringLiteral("@ParametroAdicional= FC|CPTE=000100000123A|;")));
}

TEST_F(Hermanos, CorregirCobranzaAbreLaCorreccionYRefrescaLasListas) {
    conFila();
    seleccion = 1;
    QStringList recibido;
    m->acciones.ModificarAsientos = [&](const QString& tc, const QString& suc, const QString& num,
                                        const QString& letra, const QString& fecha) {
        recibido = {tc, suc, num, letra, fecha};
    };
    clic(ctl::CmdModificar);
    EXPECT_EQ(recibido, (QStringList{"  FC", "0001", "00000123", "A", "05/03/2024"}));
    EXPECT_EQ(refrescos, 1);
}

TEST_F(Hermanos, UnComprobanteCortoDaPartesCortas) {
    FilaLista f;
    f.textos = QStringList(izq::kColumnas, QString());
    f.textos[izq::kComprobante] = QStringLiteral("00019");
    const ComprobanteFila c = comprobanteDeFila(f);
    EXPECT_EQ(c.sucursal, "0001");
    EXPECT_EQ(c.numero, "9");
    EXPECT_EQ(c.letra, "");
}

TEST_F(Hermanos, CobranzasArrancaConElClienteVacioYElNombreDeLaConfiguracion) {
    QDir().mkpath(Carpetas::delPrograma());
    QFile ini(QDir(Carpetas::delPrograma()).filePath(QStringLiteral("kt512rz.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Programas]\nCobranzas=cobros2\n");
    ini.close();
    cargar();
    clic(ctl::cmdAccesoCobranzas);
    ASSERT_EQ(e.escritorio.inicios.size(), 1);
    EXPECT_TRUE(e.escritorio.inicios[0].programa.endsWith(QStringLiteral("cobros2")));
    EXPECT_TRUE(e.escritorio.inicios[0].argumentos.value(0).contains(
        QStringLiteral("@ParametroAdicional=;@Cliente=|;")));
}

TEST_F(Hermanos, LaVentanaDaLaFilaElegidaDeLaListaIzquierda) {
    conFila();
    FrmTrelvada ventana(*m);
    ConectarCabecera(ventana, *r);
    EXPECT_EQ(m->acciones.filaSeleccionada(Lado::Izquierda), -1);
    QTreeView* vista = ventana.vista(Lado::Izquierda);
    vista->selectionModel()->setCurrentIndex(m->Lvw.index(1, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(m->acciones.filaSeleccionada(Lado::Izquierda), 1);
    EXPECT_EQ(m->acciones.filaSeleccionada(Lado::Derecha), -1);
    clic(ctl::CmdCorregirAsiento);
    EXPECT_EQ(e.escritorio.inicios.size(), 1);
}

}  // namespace
}  // namespace trelvada::conciliacion::prueba
