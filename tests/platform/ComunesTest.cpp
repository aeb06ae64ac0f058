#include <gtest/gtest.h>

#include "platform/Comunes.h"
#include "platform/Error.h"

namespace trelvada::comun {
namespace {

// Callers that compare stored or typed values trim them; callers that compare names do not.
TEST(Comunes, IgualNoRecortaYRecortadoSi) {
    EXPECT_TRUE(igual(QStringLiteral("ma_cuentas"), "MA_CUENTAS"));
    EXPECT_FALSE(igual(QStringLiteral(" MA_CUENTAS "), "MA_CUENTAS"));
    EXPECT_TRUE(recortado::igual(QStringLiteral(" cl  "), "CL"));
    EXPECT_FALSE(recortado::igual(QStringLiteral("C L"), "CL"));
}

TEST(Comunes, NombreNoValidoEsErrorDelOrigenDado) {
    EXPECT_NO_THROW(exigirNombre(QStringLiteral("MV_ASIENTOS")));
    try {
        exigirNombre(QStringLiteral("T; DROP TABLE X"), QStringLiteral("ClsAccesoDatos"));
        FAIL() << "sin error";
    } catch (const ErrorTrelvada& e) {
        EXPECT_EQ(e.info().numero, errores::kIdentificador);
        EXPECT_EQ(e.info().origen, QStringLiteral("ClsAccesoDatos"));
    }
}

}  // namespace
}  // namespace trelvada::comun
