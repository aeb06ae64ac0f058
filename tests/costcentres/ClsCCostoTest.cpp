/*
 * Follows journal lines through ClsCCosto, from the INSERT or text line that describes them to the
 * script that stores their distribution by cost centre. HayCuentasCC and HayCuentasCC2 refill the
 * list with the lines whose account distributes, SCriptCCosto turns that list into statements,
 * showing the window when the operator must confirm, and ActualizaHayCuentasCC2 replaces the
 * placeholders with the entry number and the sequence counter. LeeCCosto fills the same list from
 * stored rows instead, for SCriptCCosto2 to write. ContadorSecuenciaCC is global and shared by
 * these steps, so it has to be back at 0 after each script, including cancelled and failed ones.
 */
#include <gtest/gtest.h>

#include "costcentres/DatosCCosto.h"
#include "costcentres/TextoCCosto.h"
#include "platform/Error.h"

namespace trelvada::ccostos::prueba {
namespace {

// Scripts are compared character by character, so the column order, the capitals and the missing
// blanks after the commas are all part of what is tested. The reader of a previous script also
// looks for this beginning.
const QString kCabeza = QStringLiteral(
    "INSERT INTO MV_ASIENTOSCCOSTO (PERIODO,[NUMERO "
    "ASIENTO],[DEBE-HABER],Tipo_Reg,Moneda,Fecha,MES_OPERATIVO,"
    "CUENTA,SECUENCIA,CCosto,Porcentaje,Importe) VALUES (");

// A journal-table INSERT as a caller builds it.
QString insertAsiento(const QString& cuenta, const QString& importe,
                      const QString& fecha = QStringLiteral("15/03/2024"),
                      const QString& secuencia = QStringLiteral("1")) {
    // All values are quoted, the amount and the entry placeholder included. The four arguments are
    // replaced in a single pass, so a percent sign inside one of them would not be taken for a
    // marker.
    return QStringLiteral(
               "INSERT INTO MV_ASIENTOS (CUENTA,IMPORTE,PERIODO,[NUMERO ASIENTO],[DEBE-HABER],TIPO_REG,"
               "Moneda,FECHA,TC,SUCURSAL,NUMERO,LETRA,SECUENCIA,Detalle) VALUES ('%1','%2','2024',"
               "'@@@@9999','D','A','1','%3','FC','0001','00001234','A','%4','Gastos')")
        .arg(cuenta, importe, fecha, secuencia);
}

class ClaseCCosto : public BaseCCosto {
  protected:
    ClaseCCosto() {
        cuenta(QStringLiteral("52105"), QStringLiteral("Gastos Bancarios"));
        propia(QStringLiteral("52105"), QStringLiteral("ADM"), "60");
        // A centre at 0 % belongs to the distribution but must produce no statement.
        propia(QStringLiteral("52105"), QStringLiteral("VEN"), "0");
        propia(QStringLiteral("52105"), QStringLiteral("PRO"), "40");
        cuenta(QStringLiteral("52106"), QStringLiteral("Impuesto a los débitos"));
        propia(QStringLiteral("52106"), QStringLiteral("ADM"), "100");
        cuenta(QStringLiteral("41101"), QStringLiteral("Ventas"));
        // Table "  99" has no rows. The account is listed because it names a table, yet it has
        // nothing to write. A table code made of blanks, as in the next account, counts as none.
        cuenta(QStringLiteral("52107"), QStringLiteral("Con tabla vacía"), QStringLiteral("  99"));
        cuenta(QStringLiteral("52108"), QStringLiteral("Tabla en blanco"), QStringLiteral("   "));
        // Gives voucher type FC the subledger V, which becomes the record type of lines read from
        // text.
        entorno.ejecutar(
            QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, Subdiario) VALUES ('FC', 'V')"));
    }

    // Makes the second account ask for confirmation, so the window is shown for its line.
    void pedirConfirmacion(const QString& cuenta) {
        // 0 is the value that makes the window appear, since the flag is read negated.
        entorno.ejecutar(QStringLiteral("UPDATE MA_CUENTASCCOSTO SET Pideconfirmacion = 0 WHERE CODIGO = ?"),
                         {cuenta});
    }

    // Answers with the results queued by each test and records the title and the counter seen at
    // each showing. It is declared before cls, which keeps using it, so that it is built first and
    // destroyed last.
    VentanaGuionada ventana;
    ClsCCosto cls{entorno.sesion(), ventana};
};

// ---- Listing the lines ----

struct CasoLista {
    const char* nombre;
    const char* sentencia;
    bool listada;
    // This and the next field are compared only when the statement is expected in the list.
    const char* importe;
    const char* debeHaber;
};

class ListaDeSentencias : public ClaseCCosto, public ::testing::WithParamInterface<CasoLista> {};

TEST_P(ListaDeSentencias, ListaSoloInsertsConCuentaQueDistribuye) {
    const auto& c = GetParam();
    EXPECT_EQ(cls.HayCuentasCC({QString::fromUtf8(c.sentencia)}), c.listada);
    // Stops the case if the count is wrong, because the line is read by position below. Positions
    // start at 1.
    ASSERT_EQ(cls.CantidadLineas(), c.listada ? 1 : 0);
    if (!c.listada) return;
    const LineaCCosto& l = cls.Lineas()[1];
    EXPECT_EQ(l.Importe, M(c.importe));
    EXPECT_EQ(l.DebeHaber, QString::fromUtf8(c.debeHaber));
    // Columns that the INSERT does not have leave their fields empty and do not keep the line out
    // of the list.
    EXPECT_TRUE(l.Periodo.isEmpty() && l.Fecha.isEmpty() && l.TC.isEmpty() && l.Secuencia.isEmpty());
    EXPECT_TRUE(l.CCosto.isEmpty());
    EXPECT_EQ(l.Porcentaje, Moneda());
}

// A statement is listed if it inserts into the journal or its distribution table, its first value
// is a quoted account, and that account has own rows or names a table. The refused cases break one
// of these conditions at a time.
INSTANTIATE_TEST_SUITE_P(
    Casos, ListaDeSentencias,
    ::testing::Values(
        CasoLista{
            "CuartaColumnaTrasDebeHaber",
            "INSERT INTO MV_ASIENTOS (CUENTA,IMPORTE,[Debe-Haber],Detalle) VALUES ('52105','150.25','D','x')",
            true, "150.25", "D"},
        // The last column's piece holds ") VALUES (...": it is not found by its name.
        CasoLista{"DebeHaberComoUltimaColumna",
                  "INSERT INTO MV_ASIENTOS (CUENTA,IMPORTE,[Debe-Haber]) VALUES ('52105','150.25','D')", true,
                  "150.25", ""},
        CasoLista{
            "InsertDeDistribucion",
            "INSERT INTO MV_ASIENTOSCCOSTO (CUENTA,IMPORTE,[Debe-Haber],X) VALUES ('52106','10','H','x')",
            true, "10", "H"},
        CasoLista{"CuentaConTablaDeDistribucion",
                  "INSERT INTO MV_ASIENTOS (CUENTA,IMPORTE,[Debe-Haber],X) VALUES ('52107','5','D','x')",
                  true, "5", "D"},
        CasoLista{"PrimerValorSinComillas",
                  "INSERT INTO MV_ASIENTOS (CUENTA,IMPORTE,[Debe-Haber],X) VALUES (52105,'1','D','x')", false,
                  "", ""},
        CasoLista{"Update", "UPDATE MV_ASIENTOS SET CUENTA = '52105' WHERE SECUENCIA = 1", false, "", ""},
        CasoLista{"OtraTabla", "INSERT INTO MV_OTRA (CUENTA,IMPORTE) VALUES ('52105','1')", false, "", ""},
        CasoLista{"CuentaSinDistribucion",
                  "INSERT INTO MV_ASIENTOS (CUENTA,IMPORTE,[Debe-Haber],X) VALUES ('41101','1','D','x')",
                  false, "", ""},
        CasoLista{"CuentaConTablaEnBlanco",
                  "INSERT INTO MV_ASIENTOS (CUENTA,IMPORTE,[Debe-Haber],X) VALUES ('52108','1','D','x')",
                  false, "", ""}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(ClaseCCosto, ListaTodosLosCamposDeLaLineaYVaciaLaListaAnterior) {
    ASSERT_TRUE(cls.HayCuentasCC({insertAsiento(QStringLiteral("41101"), QStringLiteral("1")),
                                  insertAsiento(QStringLiteral("52105"), QStringLiteral("1000.50"))}));
    ASSERT_EQ(cls.CantidadLineas(), 1);
    const LineaCCosto& l = cls.Lineas()[1];
    EXPECT_EQ(l.Cuenta, QStringLiteral("52105"));
    EXPECT_EQ(l.Importe, M("1000.50"));
    EXPECT_EQ(l.Periodo, QStringLiteral("2024"));
    // The entry has no number yet, so the placeholder is carried along as text until
    // ActualizaHayCuentasCC2 replaces it.
    EXPECT_EQ(l.NumeroAsiento, kMarcaAsiento);
    EXPECT_EQ(l.TipoReg, QStringLiteral("A"));
    EXPECT_EQ(l.Moneda, QStringLiteral("1"));
    EXPECT_EQ(l.Fecha, QStringLiteral("15/03/2024"));
    EXPECT_EQ(l.TC + l.Sucursal + l.Numero + l.Letra, QStringLiteral("FC000100001234A"));
    EXPECT_EQ(l.Secuencia, QStringLiteral("1"));

    // An empty set of statements still clears the list, so lines from an earlier call cannot reach
    // the next script.
    EXPECT_FALSE(cls.HayCuentasCC({}));
    EXPECT_EQ(cls.CantidadLineas(), 0);
}

TEST_F(ClaseCCosto, UnaLineaDeTextoToma9CamposYDejaElResto) {
    // The nine fields are account, amount, side, currency, date, voucher type, branch, number and
    // letter. They are cut from the caller's string, which keeps what follows them.
    QString linea = QStringLiteral("52105|1500.75|H||15/03/2024|FC|0001|00001234|A|resto|");
    ASSERT_TRUE(cls.HayCuentasCC2(linea, QString()));
    EXPECT_EQ(linea, QStringLiteral("resto|"));
    const LineaCCosto& l = cls.Lineas()[1];
    EXPECT_EQ(l.Importe, M("1500.75"));
    EXPECT_EQ(l.DebeHaber, QStringLiteral("H"));
    // An empty currency becomes "   1", and a given one is padded to four characters, as "2" is
    // below.
    EXPECT_EQ(l.Moneda, QStringLiteral("   1"));
    // The text has no entry number or sequence, so placeholders stand in for both. The period is
    // the year of the date, and the record type comes from the subledger of the voucher type.
    EXPECT_EQ(l.NumeroAsiento, kMarcaAsiento);
    EXPECT_EQ(l.Secuencia, kMarcaSecuencia);
    EXPECT_EQ(l.Periodo, QStringLiteral("2024"));
    EXPECT_EQ(l.TipoReg, QStringLiteral("V"));

    QString otra = QStringLiteral("52105|1|D|2|15/03/2024|XX|0001|00000001|A|");
    ASSERT_TRUE(cls.HayCuentasCC2(otra, QString()));
    EXPECT_EQ(cls.Lineas()[1].Moneda, QStringLiteral("   2"));
    EXPECT_EQ(cls.Lineas()[1].TipoReg, QStringLiteral("    "));  // a voucher type without subledger
}

TEST_F(ClaseCCosto, UnaLineaQueNoSeListaDejaLoQueCorresponde) {
    // A blank line is left as it came, with nothing cut from it.
    QString blanca = QStringLiteral("   ");
    EXPECT_FALSE(cls.HayCuentasCC2(blanca, QString()));
    EXPECT_EQ(blanca, QStringLiteral("   "));

    // Only the account is read before the line is turned down, so just that field is gone. A
    // caller that goes on with the same string must allow for the eight fields still in it.
    QString sinDistribucion = QStringLiteral("41101|1|D||15/03/2024|FC|0001|00000001|A|");
    EXPECT_FALSE(cls.HayCuentasCC2(sinDistribucion, QString()));
    EXPECT_EQ(sinDistribucion, QStringLiteral("1|D||15/03/2024|FC|0001|00000001|A|"));
    EXPECT_EQ(cls.CantidadLineas(), 0);
}

TEST_F(ClaseCCosto, UnaLineaMalFormadaEsError5) {
    // One text has no separator at all and the other ends after three fields. Both fail while
    // being cut, before a line is added, so the list stays empty.
    for (const char* mala : {"52105 sin barras", "52105|1|D|"}) {
        QString linea = QLatin1String(mala);
        try {
            cls.HayCuentasCC2(linea, QString());
            ADD_FAILURE() << mala;
        } catch (const ErrorTrelvada& e) {
            EXPECT_EQ(e.info().numero, 5) << mala;
        }
        EXPECT_EQ(cls.CantidadLineas(), 0);
    }
}

TEST_F(ClaseCCosto, ElNumeroDeAsientoSaleDelGuionAnterior) {
    // The entry number is the second value after the heading, here 45, and it takes the place of
    // the placeholder that a line without a previous script receives.
    const QString conNumero =
        QStringLiteral("\r\n") + kCabeza +
        QStringLiteral("'2024',45,'D','A','   1','2024-03-15',3,'52105',1,'ADM',60,600)\r\n");
    QString linea = QStringLiteral("52105|1000|D||15/03/2024|FC|0001|00001234|A|");
    ASSERT_TRUE(cls.HayCuentasCC2(linea, conNumero));
    EXPECT_EQ(cls.Lineas()[1].NumeroAsiento, QStringLiteral("45"));

    // The text is filled again because the first call cut its fields away.
    linea = QStringLiteral("52105|1000|D||15/03/2024|FC|0001|00001234|A|");
    // Without a CR to mark the end of the statement no number is read, but the line is still
    // listed, with an empty number.
    ASSERT_TRUE(cls.HayCuentasCC2(linea, QStringLiteral("x") + kCabeza));  // no CR after the start
    EXPECT_EQ(cls.Lineas()[1].NumeroAsiento, QString());
}

// ---- The script of the listed lines ----

QString sentencia(const QString& cuenta, const QString& ccosto, const QString& porcentaje,
                  const QString& importe) {
    // The values differ in form from those of the INSERT: the date is written year first, its
    // month is added, the currency is padded, the entry placeholder loses its quotes and the
    // figures take a $ prefix. The arguments apply to the second literal alone, not to the
    // heading.
    return kCabeza + QStringLiteral("'2024',@@@@9999,'D','A','   1','2024-03-15',3,'%1',1,'%2',$%3,$%4)\r\n")
                         .arg(cuenta, ccosto, porcentaje, importe);
}

TEST_F(ClaseCCosto, DosLineasDanSusSentenciasEnOrdenInversoDeLaGrilla) {
    ASSERT_TRUE(cls.HayCuentasCC({insertAsiento(QStringLiteral("52105"), QStringLiteral("1000")),
                                  insertAsiento(QStringLiteral("52106"), QStringLiteral("50"))}));
    const QString guion = cls.SCriptCCosto(true, QString());
    // Within a line the rows are written from last to first, so PRO comes before ADM, and VEN is
    // left out at 0 %. The lines themselves keep their order, and each block opens with an empty
    // line.
    EXPECT_EQ(guion, QStringLiteral("\r\n") + sentencia("52105", "PRO", "40", "400") +
                         sentencia("52105", "ADM", "60", "600") + QStringLiteral("\r\n") +
                         sentencia("52106", "ADM", "100", "50"));
    EXPECT_TRUE(ventana.titulos.isEmpty());  // the distributions stand: nobody was asked
    EXPECT_EQ(ContadorSecuenciaCC, 0);

    // The script runs as it is once the placeholders are filled.
    QString lleno = guion;
    cls.ActualizaHayCuentasCC2(lleno, QStringLiteral("45"));
    // The breaks become semicolons here so that the whole script can be run in one call. Three
    // rows are expected, two from the first line and one from the second.
    ASSERT_TRUE(entorno.datos().EjecutarSQL(lleno.replace(QStringLiteral("\r\n"), QStringLiteral(";\n"))));
    EXPECT_EQ(entorno.contar(QStringLiteral("MV_ASIENTOSCCOSTO"), QStringLiteral("[NUMERO ASIENTO] = 45")),
              3);
    EXPECT_EQ(Moneda::desdeVariant(entorno.valor(
                  QStringLiteral("SELECT Importe FROM MV_ASIENTOSCCOSTO WHERE CCosto = 'PRO'"))),
              M("400"));
}

TEST_F(ClaseCCosto, UnaLineaSinFilasNoAgregaNada) {
    ASSERT_TRUE(cls.HayCuentasCC({insertAsiento(QStringLiteral("52107"), QStringLiteral("10")),
                                  insertAsiento(QStringLiteral("52106"), QStringLiteral("50"))}));
    // The line without rows does not even leave the empty line that opens a block.
    EXPECT_EQ(cls.SCriptCCosto(true, QString()),
              QStringLiteral("\r\n") + sentencia("52106", "ADM", "100", "50"));
}

TEST_F(ClaseCCosto, ElDialogoSeMuestraConElComprobanteYElContadorDeLaLlamada) {
    pedirConfirmacion(QStringLiteral("52106"));
    ASSERT_TRUE(cls.HayCuentasCC({insertAsiento(QStringLiteral("52105"), QStringLiteral("1000")),
                                  insertAsiento(QStringLiteral("52106"), QStringLiteral("50"))}));
    // One answer is enough: 52105 needs no confirmation, so the window is shown for the second
    // line alone.
    ventana.encolar(VentanaGuionada::aceptar());
    cls.SCriptCCosto(true, QString());
    EXPECT_EQ(ventana.titulos, QStringList{QStringLiteral("FC 0001-00001234 A")});
    EXPECT_EQ(ventana.contadores, QList<int>{2});  // the first line wrote two statements
    EXPECT_EQ(ContadorSecuenciaCC, 0);

    ventana.encolar(VentanaGuionada::aceptar());
    // The list survives the first script and can be written again. Passing false holds the counter
    // at -1 for the whole call, even after the first line has written its statements, and it still
    // ends at 0.
    cls.SCriptCCosto(false, QString());
    EXPECT_EQ(ventana.contadores.last(), -1);
    EXPECT_EQ(ContadorSecuenciaCC, 0);
}

TEST_F(ClaseCCosto, CancelarEnLaSegundaLineaDevuelveCancelado) {
    pedirConfirmacion(QStringLiteral("52106"));
    ASSERT_TRUE(cls.HayCuentasCC({insertAsiento(QStringLiteral("52105"), QStringLiteral("1000")),
                                  insertAsiento(QStringLiteral("52106"), QStringLiteral("50"))}));
    ventana.encolar(VentanaGuionada::cancelar());
    // The word replaces the whole result, so the two statements already made for the first line
    // are dropped. A caller has to compare with it before running the script.
    EXPECT_EQ(cls.SCriptCCosto(true, QString()), QStringLiteral("CANCELADO"));
    EXPECT_EQ(ContadorSecuenciaCC, 0);
}

TEST_F(ClaseCCosto, UnErrorDejaElContadorEnCero) {
    // The date is kept as text when the line is listed, so a bad one goes unnoticed until
    // SCriptCCosto has to convert it.
    ASSERT_TRUE(cls.HayCuentasCC(
        {insertAsiento(QStringLiteral("52105"), QStringLiteral("1000"), QStringLiteral("no es fecha"))}));
    try {
        cls.SCriptCCosto(true, QString());
        ADD_FAILURE() << "la fecha no es fecha";
    } catch (const ErrorTrelvada& e) {
        EXPECT_EQ(e.info().numero, 13);
    }
    EXPECT_EQ(ContadorSecuenciaCC, 0);
    // Filling a sequence placeholder shows the counter from the outside: it comes out as 0, so the
    // failed call left nothing behind for the next script.
    QString guion =
        kCabeza + QStringLiteral("'2024',@@@@9999,'D','A','   1','2024-03-15',3,'x',@@@@8888,'A',1,1)");
    cls.ActualizaHayCuentasCC2(guion, QStringLiteral("7"));
    EXPECT_TRUE(guion.contains(QStringLiteral("'x', 0,'A'")));
}

TEST_F(ClaseCCosto, LlenaLasMarcasConElAsientoYElContador) {
    QString guion = QStringLiteral("(@@@@9999,@@@@8888)\r\n(@@@@9999,@@@@8888)");
    const QString r = cls.ActualizaHayCuentasCC2(guion, QStringLiteral("45"));
    // The counter is written with a place for its sign, which is a blank for 0 and the minus for
    // -1. The entry number goes in without that blank. The result is both returned and left in the
    // argument.
    EXPECT_EQ(r, QStringLiteral("(45, 0)\r\n(45, 0)"));
    EXPECT_EQ(guion, r);

    ContadorSecuenciaCC = -1;
    QString sinNumerar = QStringLiteral("(@@@@8888)");
    cls.ActualizaHayCuentasCC2(sinNumerar, QStringLiteral("45"));
    // Put back at once, because the other tests share this counter and expect it at 0.
    ContadorSecuenciaCC = 0;
    EXPECT_EQ(sinNumerar, QStringLiteral("(-1)"));
}

TEST_F(ClaseCCosto, UnAsientoQueNoEsEnteroNoEntraEnElGuion) {
    QString guion = QStringLiteral("(@@@@9999,@@@@8888)");
    EXPECT_THROW(cls.ActualizaHayCuentasCC2(guion, QStringLiteral("45); DELETE FROM MA_CUENTAS; --")),
                 ErrorTrelvada);
    // The entry number goes into the SQL without quotes, so it must be a whole number. It is
    // checked before any replacement, which is why the script keeps both placeholders after the
    // error.
    EXPECT_EQ(guion, QStringLiteral("(@@@@9999,@@@@8888)"));
}

// ---- Copying a stored distribution ----

class CopiaCCosto : public ClaseCCosto {
  protected:
    CopiaCCosto() {
        // Six characters, longer than the four that a cost centre code takes in the list, so the
        // copy has to cut it to ADMI.
        guardar(QStringLiteral("ADMINX"), "70", "700");
        guardar(QStringLiteral("VEN"), "30", "300");
    }
    void guardar(const QString& ccosto, const char* porcentaje, const char* importe) {
        entorno.ejecutar(
            QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, [NUMERO ASIENTO], [DEBE-HABER], "
                           "Tipo_Reg, Moneda, Fecha, MES_OPERATIVO, CUENTA, SECUENCIA, CCosto, "
                           "Porcentaje, Importe) VALUES (2023, 77, 'H', 'A', '1', '2023-11-05', 11, "
                           "'52105', 3, ?, ?, ?)"),
            {ccosto, M(porcentaje).aVariant(), M(importe).aVariant()});
    }
    QString copia(const char* secuencia, bool sinSecuencia, const char* nuevoNro = "",
                  const char* nuevoPeriodo = "") {
        // The account is passed with a trailing blank that must be ignored. An empty new number or
        // period keeps the stored one, and sinSecuencia allows a second search without the
        // sequence.
        return cls.LeeCCosto(QStringLiteral("2023"), QStringLiteral("11"), QStringLiteral("77"),
                             QStringLiteral("52105 "), QLatin1String(secuencia), QStringLiteral("A"),
                             QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000099"),
                             QStringLiteral("B"), QLatin1String(nuevoNro), QLatin1String(nuevoPeriodo),
                             sinSecuencia);
    }
    static QString fila(const QString& periodo, const QString& nro, const QString& secuencia,
                        const QString& ccosto, const QString& porcentaje, const QString& importe) {
        // Ends without a line break because the two scripts checked below separate their
        // statements differently.
        return kCabeza + QStringLiteral("'%1',%2,'H','A','   1','2023-11-05',11,'52105',%3,'%4',$%5,$%6)")
                             .arg(periodo, nro, secuencia, ccosto, porcentaje, importe);
    }
};

TEST_F(CopiaCCosto, CopiaLasFilasGuardadasEntreRetornos) {
    const QString guion = copia("3", false);
    // Each statement is enclosed in its own pair of CRs, which puts two of them between
    // neighbours. The stored sequence 3 is not copied: a placeholder takes its place so that the
    // copy can be numbered anew.
    EXPECT_EQ(guion, QStringLiteral("\r") + fila("2023", "77", "@@@@8888", "ADMI", "70", "700") +
                         QStringLiteral("\r\r") + fila("2023", "77", "@@@@8888", "VEN", "30", "300") +
                         QStringLiteral("\r"));
    ASSERT_EQ(cls.CantidadLineas(), 2);
    EXPECT_EQ(cls.Lineas()[1].CCosto, QStringLiteral("ADMI"));
    // The list holds codes filled with blanks to four characters, while the statement writes them
    // trimmed.
    EXPECT_EQ(cls.Lineas()[2].CCosto, QStringLiteral("VEN "));
    EXPECT_TRUE(cls.Lineas()[1].Secuencia.isEmpty());
    EXPECT_EQ(cls.Lineas()[1].Cuenta, QStringLiteral("52105"));

    EXPECT_TRUE(copia("3", false, "46", "2024")
                    .startsWith(QStringLiteral("\r") + fila("2024", "46", "@@@@8888", "ADMI", "70", "700")));
}

TEST_F(CopiaCCosto, SinFilasDeEsaSecuenciaBuscaSinElla) {
    // No stored row has sequence 9. Unless the last argument allows a search without it, the
    // result is empty and so is the list.
    EXPECT_EQ(copia("9", false), QString());
    EXPECT_EQ(cls.CantidadLineas(), 0);
    EXPECT_FALSE(copia("9", true).isEmpty());
    EXPECT_EQ(cls.CantidadLineas(), 2);
}

TEST_F(CopiaCCosto, ElGuionDeLaListaNumeraPorPosicionDesdeLaUltima) {
    copia("3", false);
    // The sequence is the row's position in the list, and writing starts at the end, so VEN comes
    // first with 2 and ADMI follows with 1.
    EXPECT_EQ(cls.SCriptCCosto2(), fila("2023", "77", "2", "VEN", "30", "300") + QStringLiteral("\r\n") +
                                       fila("2023", "77", "1", "ADMI", "70", "700") + QStringLiteral("\r\n"));
    // Listed journal lines carry no percentage: nothing to write.
    ASSERT_TRUE(cls.HayCuentasCC({insertAsiento(QStringLiteral("52105"), QStringLiteral("1000"))}));
    // The line is in the list, but its percentage is zero because HayCuentasCC does not fill it.
    // Such lines need SCriptCCosto, which loads the distribution of the account.
    EXPECT_EQ(cls.SCriptCCosto2(), QString());
}

}  // namespace
}  // namespace trelvada::ccostos::prueba
