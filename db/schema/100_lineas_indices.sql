-- The ledger query of a load or refresh reads an account's period in (CUENTA, FECHA,
-- NroComprobanteBancario) order: with this index it needs no sort. The held test of the set
-- inserts uses the stored rows' key indexes (see 110_claves_cubiertas.sql), the read-back of the
-- added rows IX_MV_CONCILIACION_ID / IX_MV_CONCILIACION_AUX_ID (with the row ID).
CREATE INDEX IF NOT EXISTS IX_MV_ASIENTOS_CUENTA_FECHA_NRO ON MV_ASIENTOS (CUENTA, FECHA, NroComprobanteBancario);
