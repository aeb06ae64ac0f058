// After an "Aplicar" that holds, no row the lists show unticked has link rows stored: whatever the
// window did between the person's untick and the "Aplicar" (every command of the window, a sort, a
// reload of one side, a release of hidden partners, a save the database refused), in both modes.
#include "CadaComando.h"
#include "reconciliation/matching/Mensajes.h"

namespace trelvada::prueba {
namespace {

class DesmarcadasSinPares : public CadaComando {
  protected:
    using CadaComando::CadaComando;

    // The link rows stored for the rows the lists show unticked, as "izq 5>12" (by the left row)
    // and "der 5>12" (by the right row).
    QStringList paresDeDesmarcadas() {
        QStringList r;
        for (const Lado lado : {Lado::Izquierda, Lado::Derecha}) {
            const bool izq = lado == Lado::Izquierda;
            for (const FilaLista& f : m.lista(lado).mostradas()) {
                if (f.marcada || f.id == 0) continue;
                Recordset rs = e.datos().AbrirConsulta(
                    QStringLiteral("SELECT IdCpte, IdCpteAux FROM MV_CONCILIACION_Cpte_AUX WHERE %1 = ?")
                        .arg(izq ? QStringLiteral("IdCpte") : QStringLiteral("IdCpteAux")),
                    {f.id});
                for (; !rs.Eof(); rs.MoveNext())
                    r << QStringLiteral("%1 %2>%3")
                             .arg(izq ? QStringLiteral("izq") : QStringLiteral("der"))
                             .arg(rs.Campo(0).toLongLong())
                             .arg(rs.Campo(1).toLongLong());
                rs.Cerrar();
            }
        }
        return r;
    }
    // "Aplicar" clicked: true when it held (no refusal of the new group's totals, no failure told).
    bool aplicar() {
        e.dialogos.limpiar();
        clic(ctl::CmdConciliar);
        const QStringList dicho = e.dialogos.textos();
        EXPECT_FALSE(m.HuboError) << dicho.join(" | ").toStdString();
        return !m.HuboError && !dicho.contains(conciliacion::mensajes::kTotalesNoCoinciden) &&
               !dicho.contains(conciliacion::mensajes::kTotalFueraDeRango);
    }
    // The person unticks every ticked row without a link, on both sides (no question is asked).
    void desmarcarSinVinculo() {
        for (const Lado lado : {Lado::Izquierda, Lado::Derecha}) {
            ListaConciliacion& l = m.lista(lado);
            for (qint64 i = 0; i < l.cantidadMostradas(); ++i)
                if (l.fila(i).marcada && l.fila(i).vinculo.isEmpty())
                    l.setData(l.index(static_cast<int>(i), 0), Qt::Unchecked, Qt::CheckStateRole);
        }
    }
    // The person unticks the row with the ID; the question about its link is answered "Sí".
    void desmarcar(Lado lado, qint64 id) {
        ListaConciliacion& l = m.lista(lado);
        const qint64 f = fila(l, id);
        ASSERT_GE(f, 0) << "sin fila con ID " << id;
        ASSERT_TRUE(l.fila(f).marcada);
        v.seleccionar(lado, f);
        e.dialogos.responder(respuesta::kSi);
        l.setData(l.index(static_cast<int>(f), 0), Qt::Unchecked, Qt::CheckStateRole);
        ASSERT_FALSE(marcada(lado, id));
    }
    // The reconciliation of CadaComando with its reconciled rows shown, after an "Aplicar" that
    // held (the lists then know which unticked rows may still have link rows); then the pair of 100
    // let go on the left and the group of 80 on the right, as the person does it.
    void pareadasSoltadas() {
        reconciliacionAbierta(false, true);
        ASSERT_TRUE(aplicar());
        ASSERT_TRUE(paresDeDesmarcadas().isEmpty());
        desmarcar(Lado::Izquierda, porImporte(m.Lvw, 100));
        desmarcar(Lado::Derecha, porImporte(m.Lvw2, 35));
    }
};

class DesmarcadasTrasCadaComando : public DesmarcadasSinPares, public ::testing::WithParamInterface<Param> {
  protected:
    DesmarcadasTrasCadaComando() : DesmarcadasSinPares(QString::fromLatin1(std::get<0>(GetParam()))) {}
};

// The command between the untick and "Aplicar"; a command that closes the number (GRABAR, a new
// one) is followed by the number opened again. An "Aplicar" whose new group the totals refuse (after
// "Seleccionar Todo") is followed by the person unticking the rows without a link, and another.
TEST_P(DesmarcadasTrasCadaComando, AplicarNoDejaParesDeDesmarcadas) {
    const CasoComando& c = std::get<1>(GetParam());
    pareadasSoltadas();
    preparar(c, true);
    e.dialogos.limpiar();
    ejecutar(c);
    if (!e.salidas.isEmpty()) return;  // the program ended
    if (!m.Abierta) {
        if (e.contar(QStringLiteral("MV_CONCILIACION_CAB")) == 0) return;  // deleted
        e.dialogos.limpiar();
        tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    }
    if (!m.Abierta || m.SoloLectura || !m.habilitado(ctl::CmdConciliar)) return;
    if (!aplicar()) {
        desmarcarSinVinculo();
        ASSERT_TRUE(aplicar()) << e.dialogos.textos().join(" | ").toStdString();
    }
    EXPECT_EQ(paresDeDesmarcadas(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Todos, DesmarcadasTrasCadaComando,
                         ::testing::Combine(::testing::Values("", "CTA"),
                                            ::testing::ValuesIn(todosLosComandos())),
                         nombreConModo);

class DesmarcadasPorModo : public DesmarcadasSinPares, public ::testing::WithParamInterface<const char*> {
  protected:
    DesmarcadasPorModo() : DesmarcadasSinPares(QString::fromLatin1(GetParam())) {}
};

// Both lists sorted by a column's header between the untick and "Aplicar".
TEST_P(DesmarcadasPorModo, OrdenadasEntreElDesmarqueYAplicar) {
    pareadasSoltadas();
    m.Lvw.ordenarPorColumna(m.Lvw.columnaImporte());
    m.Lvw2.ordenarPorColumna(m.Lvw2.columnaImporte());
    m.Lvw2.ordenarPorColumna(m.Lvw2.columnaImporte());
    ASSERT_TRUE(aplicar());
    EXPECT_EQ(paresDeDesmarcadas(), QStringList());
}

// The right side read again with "Ver Movimientos Conciliados" unticked (as an import reads it):
// its reconciled rows are hidden while their left partners are shown. Unticking a left row releases
// its hidden partners, which come into view unticked.
TEST_P(DesmarcadasPorModo, SociosOcultosLiberados) {
    reconciliacionAbierta(false, true);
    m.fijarValor(ctl::ChkConciliados, false);
    CargarConciliacion(m, aviso, true);
    ASSERT_FALSE(m.Lvw2.ocultas().empty());
    ASSERT_TRUE(aplicar());
    const qint64 oculta = ocultaDe(m.Lvw2, 35).id;
    desmarcar(Lado::Izquierda, porImporte(m.Lvw, 80));
    ASSERT_GE(fila(m.Lvw2, oculta), 0);
    ASSERT_TRUE(aplicar());
    EXPECT_EQ(paresDeDesmarcadas(), QStringList());
}

// A save the database refuses (its header, then the link rows' deletes) leaves the rows to the next
// "Aplicar".
TEST_P(DesmarcadasPorModo, TrasUnaGrabacionRechazada) {
    pareadasSoltadas();
    const std::pair<const char*, const char*> rechazos[] = {
        {"SIN_CABECERA", "BEFORE UPDATE ON MV_CONCILIACION_CAB"},
        {"SIN_BAJA", "BEFORE DELETE ON MV_CONCILIACION_Cpte_AUX"}};
    for (const auto& [nombre, cuando] : rechazos) {
        sql(QStringLiteral("CREATE TRIGGER %1 %2 BEGIN SELECT RAISE(ABORT, 'no'); END")
                .arg(QLatin1String(nombre), QLatin1String(cuando)));
        e.dialogos.limpiar();
        clic(ctl::CmdConciliar);
        m.HuboError = false;
        sql(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(nombre)));
    }
    ASSERT_TRUE(aplicar());
    EXPECT_EQ(paresDeDesmarcadas(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Modos, DesmarcadasPorModo, ::testing::Values("", "CTA"), [](const auto& info) {
    return *info.param ? std::string("Cuenta") : std::string("Banco");
});

}  // namespace
}  // namespace trelvada::prueba
