-- The demo company: one bank account with a month of ledger lines. "{MES}" stands for the
-- previous calendar month ("YYYY-MM") and "{CLAVE_DEMO}" for the stored form of the password
-- "demo"; the demo builder replaces both.
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, valoraux, PoliticaNegocio) VALUES
  ('DATOS', 'NOMBRE', 'Distribuidora del Sur S.A.', NULL, 0),
  ('DATOS', 'TOLERANCIAREDONDEO', '0.05', NULL, 0),
  ('DATOS', 'CANTIDADDECIMALES', '2', NULL, 0),
  ('DATOS', 'PERIODO', '1', NULL, 0),
  ('DATOS', 'EQU_CYB_CREDITOCAJA', 'CBNC', NULL, 0),
  ('DATOS', 'FECHAOPERDESDE', '01/01/2000', NULL, 0),
  ('DATOS', 'FECHAOPERHASTA', '31/12/2099', NULL, 0);

-- The voucher type of the balancing entries and its talonario (letter X, branch 1).
INSERT INTO VT_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, EXTERNO) VALUES ('CBNC', 'Ajuste Bancario', NULL, NULL);
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, SISTEMA, UNEGOCIO, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO,
                       X_NRO_DESDE, X_NRO_HASTA, VenceX) VALUES
  ('CBNC', 1, 'Ajuste Bancario', NULL, '   1', 'X', 1, 0, 1, 99999999, '2099-12-31');

INSERT INTO TA_USUARIOS (Nombre, Clave, UNegocio, verproforma, clasepusa, Administrador) VALUES
  ('DEMO', '{CLAVE_DEMO}', '   1', 0, '', 1);

INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago, TipoVista, CodTarjeta_ConcAuto) VALUES
  ('1', NULL, 'ACTIVO', 1, NULL, NULL, NULL),
  ('11102', '1102', 'Banco Federal Cta. Cte.', 0, 'DB', NULL, '0017'),
  ('11301', '1301', 'Deudores por Ventas', 0, NULL, 'CL', NULL),
  ('21101', '2101', 'Proveedores', 0, NULL, 'PR', NULL),
  ('41101', '4101', 'Ventas', 0, NULL, NULL, NULL),
  ('52105', '2105', 'Gastos Bancarios', 0, NULL, NULL, NULL),
  ('52106', '2106', 'Impuesto a los Débitos y Créditos', 0, NULL, NULL, NULL);

-- A month of movements on the bank account: collections (D) and payments (H), each with its
-- counter line.
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, Vencimiento, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, Detalle,
                         NroComprobanteBancario, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, UNEGOCIO, conciliado) VALUES
  ('11102', '{MES}-02', '{MES}-02', 'RC', '0001', '00000101', 'X', 'D', 12500.00, 'Cobranza Almacenes Roca', '0017-000101', 1, 1, 101, 1, 'A', '   1', 0),
  ('11301', '{MES}-02', '{MES}-02', 'RC', '0001', '00000101', 'X', 'H', 12500.00, 'Cobranza Almacenes Roca', NULL, 2, 1, 101, 1, 'A', '   1', 0),
  ('11102', '{MES}-04', '{MES}-04', 'OP', '0001', '00000055', 'X', 'H', 8430.75, 'Pago Papelera Andina', '0017-004501', 1, 1, 102, 1, 'A', '   1', 0),
  ('21101', '{MES}-04', '{MES}-04', 'OP', '0001', '00000055', 'X', 'D', 8430.75, 'Pago Papelera Andina', NULL, 2, 1, 102, 1, 'A', '   1', 0),
  ('11102', '{MES}-07', '{MES}-07', 'RC', '0001', '00000102', 'X', 'D', 3200.00, 'Cobranza Kiosco Central', '0017-000102', 1, 1, 103, 1, 'A', '   1', 0),
  ('11301', '{MES}-07', '{MES}-07', 'RC', '0001', '00000102', 'X', 'H', 3200.00, 'Cobranza Kiosco Central', NULL, 2, 1, 103, 1, 'A', '   1', 0),
  ('11102', '{MES}-10', '{MES}-10', 'OP', '0001', '00000056', 'X', 'H', 15890.20, 'Pago Lácteos del Valle', '0017-004502', 1, 1, 104, 1, 'A', '   1', 0),
  ('21101', '{MES}-10', '{MES}-10', 'OP', '0001', '00000056', 'X', 'D', 15890.20, 'Pago Lácteos del Valle', NULL, 2, 1, 104, 1, 'A', '   1', 0),
  ('11102', '{MES}-14', '{MES}-14', 'RC', '0001', '00000103', 'X', 'D', 27350.40, 'Cobranza Supermercado Norte', '0017-000103', 1, 1, 105, 1, 'A', '   1', 0),
  ('11301', '{MES}-14', '{MES}-14', 'RC', '0001', '00000103', 'X', 'H', 27350.40, 'Cobranza Supermercado Norte', NULL, 2, 1, 105, 1, 'A', '   1', 0),
  ('11102', '{MES}-17', '{MES}-17', 'OP', '0001', '00000057', 'X', 'H', 4100.00, 'Pago Transportes Sur', '0017-004503', 1, 1, 106, 1, 'A', '   1', 0),
  ('21101', '{MES}-17', '{MES}-17', 'OP', '0001', '00000057', 'X', 'D', 4100.00, 'Pago Transportes Sur', NULL, 2, 1, 106, 1, 'A', '   1', 0),
  ('11102', '{MES}-21', '{MES}-21', 'RC', '0001', '00000104', 'X', 'D', 9870.60, 'Cobranza Almacenes Roca', '0017-000104', 1, 1, 107, 1, 'A', '   1', 0),
  ('11301', '{MES}-21', '{MES}-21', 'RC', '0001', '00000104', 'X', 'H', 9870.60, 'Cobranza Almacenes Roca', NULL, 2, 1, 107, 1, 'A', '   1', 0),
  ('11102', '{MES}-24', '{MES}-24', 'OP', '0001', '00000058', 'X', 'H', 6215.35, 'Pago Envases Litoral', '0017-004504', 1, 1, 108, 1, 'A', '   1', 0),
  ('21101', '{MES}-24', '{MES}-24', 'OP', '0001', '00000058', 'X', 'D', 6215.35, 'Pago Envases Litoral', NULL, 2, 1, 108, 1, 'A', '   1', 0),
  ('11102', '{MES}-27', '{MES}-27', 'RC', '0001', '00000105', 'X', 'D', 5400.00, 'Cobranza Kiosco Central', '0017-000105', 1, 1, 109, 1, 'A', '   1', 0),
  ('11301', '{MES}-27', '{MES}-27', 'RC', '0001', '00000105', 'X', 'H', 5400.00, 'Cobranza Kiosco Central', NULL, 2, 1, 109, 1, 'A', '   1', 0);
