#!/usr/bin/env python3
"""Generates the zone offset table of JavaPlugin from the machine's zone data.

Usage: tools/gen_zone_offset_table.py > framework/platform/ZoneOffsetTable.cpp

The table answers the standard offset of a zone id where the Android side
cannot be asked. It holds the ids of the phone platform's zone list as it was
when the Russian zones moved back (October 2014) and before Bougainville got
its own zone (December 2014): the zones and links of the zone database of that
time, the "SystemV/" ids, the platform's three-letter ids and the solar-time
ids of Riyadh. Each offset is the zone's standard offset (no daylight saving)
at the start of 2015, which shows Caracas at -4:30, Moscow at +3:00 and
Norfolk at +11:30.

Ids and links are read from the machine's tzdata.zi; offsets through Python's
zoneinfo. The zone data here is newer than that list, so the generator leaves
out the ids that came later, puts back two links that were removed since, and
adds the ids the zone database never had. It checks the result (623 ids, 41
distinct offsets, the telling rows) and fails rather than write another table.
"""
import datetime
import sys
import zoneinfo

ZONE_DATA = "/usr/share/zoneinfo/tzdata.zi"

# Ids of the zone database that the platform's list does not hold: data-file
# artefacts and ids it never offered.
NOT_IN_LIST = {"Factory", "localtime", "posixrules", "ROC", "GMT+0", "GMT-0"}

# Zones created after the list was made, by the year they came.
LATER_ZONES = {
    "Pacific/Bougainville",  # 2014-12
    "America/Fort_Nelson",  # 2015
    "Europe/Ulyanovsk", "Europe/Astrakhan", "Asia/Barnaul", "Asia/Tomsk", "Europe/Kirov", "Europe/Saratov",
    "Asia/Famagusta", "Asia/Yangon", "Asia/Atyrau",  # 2016
    "America/Punta_Arenas",  # 2017
    "Asia/Qostanay",  # 2018
    "America/Nuuk",  # 2020
    "Pacific/Kanton",  # 2021
    "Europe/Kyiv", "America/Ciudad_Juarez",  # 2022
}

# Links of that time that the zone database has dropped since, with the zone
# they followed.
REMOVED_LINKS = {
    "US/Pacific-New": "America/Los_Angeles",
    "Canada/East-Saskatchewan": "America/Regina",
}

# The platform's three-letter ids and the zones they stand for.
THREE_LETTER = {
    "ACT": "Australia/Darwin", "AET": "Australia/Sydney", "AGT": "America/Argentina/Buenos_Aires",
    "ART": "Africa/Cairo", "AST": "America/Anchorage", "BET": "America/Sao_Paulo", "BST": "Asia/Dhaka",
    "CAT": "Africa/Harare", "CNT": "America/St_Johns", "CST": "America/Chicago", "CTT": "Asia/Shanghai",
    "EAT": "Africa/Addis_Ababa", "ECT": "Europe/Paris", "IET": "America/Indiana/Indianapolis",
    "IST": "Asia/Kolkata", "JST": "Asia/Tokyo", "MIT": "Pacific/Apia", "NET": "Asia/Yerevan",
    "NST": "Pacific/Auckland", "PLT": "Asia/Karachi", "PNT": "America/Phoenix", "PRT": "America/Puerto_Rico",
    "PST": "America/Los_Angeles", "SST": "Pacific/Guadalcanal", "VST": "Asia/Ho_Chi_Minh",
}

HOUR = 3600000

# The "SystemV/" ids: fixed standard offsets west of UTC.
SYSTEM_V = {
    "SystemV/AST4": -4 * HOUR, "SystemV/AST4ADT": -4 * HOUR, "SystemV/CST6": -6 * HOUR,
    "SystemV/CST6CDT": -6 * HOUR, "SystemV/EST5": -5 * HOUR, "SystemV/EST5EDT": -5 * HOUR,
    "SystemV/HST10": -10 * HOUR, "SystemV/MST7": -7 * HOUR, "SystemV/MST7MDT": -7 * HOUR,
    "SystemV/PST8": -8 * HOUR, "SystemV/PST8PDT": -8 * HOUR, "SystemV/YST9": -9 * HOUR,
    "SystemV/YST9YDT": -9 * HOUR,
}

# Solar time of Riyadh for 1987 to 1989, as a standard offset of 3:07.
SOLAR = {name: 11220000 for name in (
    "Asia/Riyadh87", "Asia/Riyadh88", "Asia/Riyadh89", "Mideast/Riyadh87", "Mideast/Riyadh88", "Mideast/Riyadh89")}

TELLING = {
    "Etc/GMT+12": -43200000, "Pacific/Kiritimati": 50400000,
    "Asia/Tokyo": 32400000, "JST": 32400000, "Japan": 32400000,
    "UTC": 0, "GMT": 0, "Etc/UTC": 0, "Europe/London": 0,
    "America/New_York": -18000000, "America/Caracas": -16200000, "America/St_Johns": -12600000,
    "Europe/Moscow": 10800000, "Asia/Riyadh87": 11220000,
    "Asia/Kolkata": 19800000, "Asia/Calcutta": 19800000, "Asia/Kathmandu": 20700000,
    "Australia/Eucla": 31500000, "Pacific/Norfolk": 41400000,
    "Pacific/Chatham": 45900000, "NZ-CHAT": 45900000,
}

ROWS = 623
DISTINCT_OFFSETS = 41


def database_ids():
    ids = set()
    with open(ZONE_DATA, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if not fields:
                continue
            if fields[0] == "Z":
                ids.add(fields[1])
            elif fields[0] == "L":
                ids.add(fields[2])
    return ids


def standard_offset(zone):
    """The smaller of the winter and summer offsets of 2015: the standard one."""
    tz = zoneinfo.ZoneInfo(zone)
    offsets = []
    for month in (1, 7):
        instant = datetime.datetime(2015, month, 15, tzinfo=datetime.timezone.utc)
        offsets.append(int(instant.astimezone(tz).utcoffset().total_seconds()) * 1000)
    return min(offsets)


def build():
    have = database_ids()
    missing = (LATER_ZONES | set(REMOVED_LINKS.values()) | set(THREE_LETTER.values())) - have
    if missing:
        sys.exit(f"zone data lacks {sorted(missing)}")
    clash = (set(REMOVED_LINKS) | set(THREE_LETTER) | set(SYSTEM_V) | set(SOLAR)) & have
    if clash:
        sys.exit(f"zone data already holds {sorted(clash)}")
    table = {zone: standard_offset(zone) for zone in have - NOT_IN_LIST - LATER_ZONES}
    table.update({name: standard_offset(target) for name, target in REMOVED_LINKS.items()})
    table.update({name: standard_offset(target) for name, target in THREE_LETTER.items()})
    table.update(SYSTEM_V)
    table.update(SOLAR)
    rows = sorted(table.items(), key=lambda row: (row[1], row[0]))
    if len(rows) != ROWS:
        sys.exit(f"{len(rows)} ids instead of {ROWS}")
    if len({offset for _, offset in rows}) != DISTINCT_OFFSETS:
        sys.exit("unexpected number of distinct offsets")
    for name, offset in TELLING.items():
        if table.get(name) != offset:
            sys.exit(f"{name}: {table.get(name)} instead of {offset}")
    if rows[0][0] != "Etc/GMT+12" or rows[-1][0] != "Pacific/Kiritimati":
        sys.exit("unexpected first or last row")
    return rows


def main():
    rows = build()
    out = sys.stdout
    out.write("// Generated by tools/gen_zone_offset_table.py from the zone database; do not edit.\n")
    out.write("// Zone ids of the phone platform's list with their standard offsets in\n")
    out.write("// milliseconds (east of UTC positive), sorted by offset, then by id.\n\n")
    out.write('#include "framework/platform/ZoneOffsetTable.h"\n\n')
    out.write("namespace orvel::zone_table {\n\n")
    out.write(f"const JavaPlugin::UtcOffsetEntry kRows[{len(rows)}] = {{\n")
    for name, offset in rows:
        out.write(f'    {{u"{name}", {offset}}},\n')
    out.write("};\n\n")
    out.write("const std::size_t kRowCount = sizeof kRows / sizeof kRows[0];\n\n")
    out.write("}  // namespace orvel::zone_table\n")


if __name__ == "__main__":
    main()
