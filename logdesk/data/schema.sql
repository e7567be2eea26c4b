-- The log database of the log analyser (filled by the log collector).
-- Unquoted names fold to lower case, so the tables are reached as written
-- here by every request. Times are GMT; "date" and "time" are the appliance's
-- local date and time of the line, timezone its offset as +-hhmm.

-- Made again over an existing schema, it skips what is there without a notice.
SET client_min_messages = warning;

CREATE TABLE IF NOT EXISTS schema_version (
    version integer NOT NULL
);
INSERT INTO schema_version (version)
    SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM schema_version);

-- The appliances that send logs.
CREATE TABLE IF NOT EXISTS firewall (
    name text PRIMARY KEY,
    serial text NOT NULL DEFAULT '',
    model text NOT NULL DEFAULT '',
    address text NOT NULL DEFAULT ''
);
-- What the collector keeps of each appliance: its protected interfaces, the
-- kind of server it is and the chart colours of its interfaces (items
-- "<interface>=<colour>" separated by blanks, the colour an integer).
ALTER TABLE firewall ADD COLUMN IF NOT EXISTS protected_interfaces text NOT NULL DEFAULT '';
ALTER TABLE firewall ADD COLUMN IF NOT EXISTS server_type text NOT NULL DEFAULT '';
ALTER TABLE firewall ADD COLUMN IF NOT EXISTS colours text NOT NULL DEFAULT '';

-- Per appliance and log table: how many lines, and the dates of the first
-- and the last one.
CREATE TABLE IF NOT EXISTS InfoFW (
    appliance text NOT NULL,
    family text NOT NULL,
    lines bigint NOT NULL DEFAULT 0,
    first_date timestamp,
    last_date timestamp,
    PRIMARY KEY (appliance, family)
);

-- The columns every log line has, and the columns of the families (a line
-- leaves empty what its family does not know).
CREATE TABLE IF NOT EXISTS log_line (
    id bigserial,
    fw text NOT NULL,
    fwname text,
    line text,
    Log_Time timestamp NOT NULL,
    "date" date,
    "time" time,
    timezone integer,
    slotlevel text, ruleid text, rulename text, pri text, groupid text,
    srcif text, srcifname text, dstif text, dstifname text, ipproto text, moveTypeMS text, movement text,
    proto text, src text, srcname text, srcport text, srcportname text, "user" text,
    dst text, dstname text, dstport text, dstportname text,
    sent bigint, rcvd bigint, duration double precision,
    action text, msg text, alarmid text, repeat text, spamlevel text, virus text,
    cat_site text, cat_group text, op text, result text, arg text, ads text, classification text, class text,
    vulnid text, family text, severity text, solution text, remote text, product text, service text,
    detail text, targetclient text, targetserver text, discovery timestamp,
    media text, caller text, callee text, confid text,
    modsrc text, modsrcport text, origdst text, origdstport text, contentpolicy text,
    error text, method text, address text, sessionid text, phase text, cookie_i text, cookie_r text,
    spi_in text, spi_out text, side text, localnet text, remotenet text
);

-- The statistics columns. The collector's single byte counters ("Byte",
-- "TCPByte", "UDPByte", "ICMPByte") are kept split by direction: a single
-- value goes to its "...I" column (in) and its "...O" column stays empty.
CREATE TABLE IF NOT EXISTS log_statistics (
    SavedEvaluation bigint, Fragmented bigint, Slot bigint,
    RealHostMem bigint, HostMem bigint, FragMem bigint, ICMPMem bigint, ConnMem bigint,
    DynamicMem bigint, DTrackMem bigint,
    Logged bigint, LogOverflow bigint, Accepted bigint, Blocked bigint,
    ByteI bigint, ByteO bigint, TCPByteI bigint, TCPByteO bigint, UDPByteI bigint, UDPByteO bigint,
    ICMPByteI bigint, ICMPByteO bigint,
    TCPPacket bigint, UDPPacket bigint, ICMPPacket bigint,
    TCPConn bigint, UDPConn bigint,
    Rule bigint, Filtered bigint,
    PvmFacts bigint, PvmOverflow bigint,
    mappedin bigint, mappedout bigint, added bigint, expired bigint, memfail bigint, badnat bigint,
    inuse bigint, rules bigint, wilds bigint
);

-- A table for each family: the lines' columns, and the statistics columns for
-- the families of the statistics.
DO $$
DECLARE
    family text;
BEGIN
    FOREACH family IN ARRAY ARRAY['Log_Alarm', 'Log_CONN', 'Log_Filter', 'Log_Smtp', 'Log_LoadedFile', 'Log_Auth',
                                  'Log_Server', 'Log_System', 'Log_Vpn', 'Log_Pop3', 'Log_XVpn', 'Log_Monitor',
                                  'Log_MonitIntf', 'Log_Pvm', 'Log_Ftp', 'Log_SSL', 'Log_WEB', 'Log_Plugin'] LOOP
        EXECUTE format('CREATE TABLE IF NOT EXISTS %s (LIKE log_line INCLUDING ALL)', family);
    END LOOP;
    FOREACH family IN ARRAY ARRAY['Log_FilterStat', 'Log_FilterRule', 'Log_Count', 'Log_CountRule'] LOOP
        EXECUTE format('CREATE TABLE IF NOT EXISTS %s (LIKE log_line INCLUDING ALL, LIKE log_statistics)', family);
    END LOOP;
END
$$;
-- How many times a rule counted, on the lines of the count families.
ALTER TABLE Log_Count ADD COLUMN IF NOT EXISTS Counted bigint;
ALTER TABLE Log_CountRule ADD COLUMN IF NOT EXISTS Counted bigint;
