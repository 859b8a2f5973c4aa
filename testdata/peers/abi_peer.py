"""Reads one ABI trace file with Biopython's ABI reader and writes what it found, one field a line.

Usage: /usr/bin/python3 abi_peer.py <trace file> <output file>

Lines: "reader seqio" (Bio.SeqIO read the file) or "reader tags" (SeqIO refused it; every entry
was decoded with Biopython's own tag decoder and the entries it refuses were left out),
"kind sequencing|fragment|raw" (whichever of an AEPt or PEAK entry comes first in the directory),
"name <hex of the sample name's UTF-8 bytes>", "bases <letters>", "qual <values>" or "qual none",
"ploc <values>", "fwo <letters>", then "dataN <values>" for every DATA entry N present, values as
unsigned 16-bit numbers. A field the file lacks is written with no values.
"""
import struct
import sys

from Bio import SeqIO
from Bio.SeqIO import AbiIO


def numbers(value):
    if value is None:
        return []
    if isinstance(value, int):
        return [value]
    return list(value)


def raw_tags(path):
    """The directory walk of Biopython's reader, skipping entries its decoder refuses."""
    with open(path, "rb") as handle:
        data = handle.read()
    count, offset = struct.unpack(">I", data[18:22])[0], struct.unpack(">I", data[26:30])[0]
    tags = {}
    for index in range(count):
        start = offset + index * 28
        name, number, code, _, elements, size, place, _ = struct.unpack(">4sI2H4I", data[start:start + 28])
        if size <= 4:
            place = start + 20
        try:
            tags[name.decode() + str(number)] = AbiIO._parse_tag_data(code, elements, data[place:place + size])
        except (AssertionError, struct.error, ValueError):
            continue
    return tags


def main(source, target):
    try:
        record = SeqIO.read(source, "abi")
        reader = "seqio"
        raw = record.annotations["abif_raw"]
        name = record.id
        bases = str(record.seq)
        quality = record.letter_annotations.get("phred_quality")
    except AssertionError:
        reader = "tags"
        raw = raw_tags(source)
        smpl = raw.get("SMPL1")
        name = smpl.decode() if isinstance(smpl, bytes) else ""
        pbas = raw.get("PBAS2")
        bases = pbas.decode() if isinstance(pbas, bytes) else ""
        quality = None
    kind = "raw"
    for key in raw:
        if key.startswith("AEPt") or key.startswith("PEAK"):
            kind = "sequencing" if key.startswith("AEPt") else "fragment"
            break
    lines = ["reader " + reader, "kind " + kind, "name " + name.encode("utf-8").hex(), "bases " + bases]
    lines.append("qual " + (" ".join(str(q) for q in quality) if quality else "none"))
    lines.append("ploc " + " ".join(str(v & 0xFFFF) for v in numbers(raw.get("PLOC2"))))
    order = raw.get("FWO_1")
    lines.append("fwo " + (order.decode("ascii", "replace") if isinstance(order, bytes) else ""))
    for number in range(1, 13):
        key = "DATA%d" % number
        if key in raw:
            lines.append("data%d %s" % (number, " ".join(str(v & 0xFFFF) for v in numbers(raw[key]))))
    with open(target, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
