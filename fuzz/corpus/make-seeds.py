#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets: the frames, data files,
coefficient files and settings texts the tests use. Run it from anywhere;
it rewrites fuzz/corpus/<target>/seed-*."""
import pathlib

here = pathlib.Path(__file__).resolve().parent


def frame(code, payload=b""):
    body = bytes([0x55, 0xAA, code, 5 + len(payload)]) + payload
    return body + bytes([255 - sum(body) % 256])


def chunk(data):
    return len(data).to_bytes(2, "big") + data


def write(target, name, data):
    folder = here / target
    folder.mkdir(exist_ok=True)
    (folder / f"seed-{name}").write_bytes(data)


def hexbytes(text):
    return bytes.fromhex(text.replace(" ", ""))


# ---- receive path: a tolerance text, then one chunk per burst ------------
record = hexbytes("55 AA A1 0B 01 40 FF FF 03 E8 2A")
count = hexbytes("55 AA A2 07 00 0C 4B")
config = frame(0xA7, hexbytes("01 C8 03 9B 03 DB A1 00 0A A2 00 14 A3 00 1E 01"))
config_on = frame(0xA7, hexbytes("30 39 FF FF FF FF A2 00 14 A3 FF FF A3 FF FF 02"))
measure = frame(0xB3, hexbytes("03 BB 03 E8 01 F4"))
measure_gap = frame(0xB3, hexbytes("03 C0 FF FF 04 1C"))
model = frame(0xA0, b"VK300")
receive = {
    "upload": [b"1.5", count, record, record, frame(0xE0)],
    "measurements": [b"2", model, measure, measure_gap, measure, frame(0xB3, hexbytes("00 00 00 00 00 00"))],
    "configuration": [b"0", config, config_on, frame(0xA6)],
    "done-replies": [b"1", frame(0xA3), frame(0xA4), frame(0xA5), frame(0xC1), frame(0xCD)],
    "models": [b" 1.5", frame(0xA0, b"VK100"), frame(0xA0, b"VK100S"), frame(0xA0),
               frame(0xA0, "仪器".encode("gbk"))],
    "refused": [b"x", hexbytes("55 AA A0 04 5C"), hexbytes("55 AA A2 07 00 0C 4C"),
                hexbytes("55 AA A2 08 00 0C 4A"), config[:-2] + bytes([config[-1]]),
                frame(0xB0), frame(0xCE), hexbytes("55 AA E0"), hexbytes("56 AA E0 05")],
    "two-frames-in-one-burst": [b"1.5", count + count, record + frame(0xE0)],
    "split-burst": [b"1.5", count[:3], count[3:], record[:5], record[5:]],
    "garbage": [b"1.5", bytes((i * 37 + 11) % 256 for i in range(300)), measure],
}
for name, bursts in receive.items():
    write("receive", name, b"".join(chunk(b) for b in bursts))

# ---- data files ------------------------------------------------------------
sig = b'"u4nljg004ugldfkng430jgldfkjg94"'
info = b'"D-01","Plant A","Quality","Operator 1","P-7","Panel","1.5"'
rows = [b'"S001","95.3","100","88.2","TYPE","0","0","0","OK"',
        b'"S002","96","99.5","88.2","Sample","0.7","-0.5","0","OK"',
        b'"S003","98","-","86","Sample","2.7","-","-2.2","NG"']
nine = b'"a","b","c","d","e","f","g","h","i"'
crlf = lambda records, end=b"\r\n": b"".join(r + end for r in records)
datafile = {
    "example.vk": crlf([sig, info] + rows),
    "empty-table.vk": crlf([sig, info]),
    "lf.vk": crlf([sig, info] + rows, b"\n"),
    "cr.vk": crlf([sig, info] + rows, b"\r"),
    "no-last-line-end.vk": crlf([sig, info] + rows)[:-2],
    "gbk.vk": crlf([sig, '"单号","公司","部门","用户","产品号","产品名","2"'.encode("gbk"),
                    '"样品","50","60","70","TYPE","0","0","0","OK"'.encode("gbk")]),
    "no-standard.vk": crlf([sig, info, rows[1], rows[2]]),
    "odd-values.vk": crlf([sig, info, b'"A","1e5","  7.5x","..3","TYPE","","","",""',
                           b'"B","' + b"9" * 400 + b'","-","0.00001","Sample","","","",""']),
    "row-of-8.vk": crlf([sig, info, nine[:-4]]),
    "truncated.vk": crlf([sig, info]) + b'"S001","95.3",',
    "signature-only.vk": crlf([sig]),
    "binary.vk": b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR",
}
for name, data in datafile.items():
    write("datafile", name, data)

# ---- AdjData.ini -------------------------------------------------------------
def fourteen(angle, ending=b"\r\n"):
    return b"".join(f"{i}.{i % 10}".encode() + ending for i in range(13)) + angle + ending

adjdata = {
    "position-2.ini": fourteen(b"2"),
    "no-angle.ini": fourteen(b"-1"),
    "position-3.ini": fourteen(b"3"),
    "blanks.ini": fourteen(b" 1 "),
    "lf.ini": fourteen(b"0", b"\n"),
    "design-values.ini": b"5\r\n" * 13 + b"1\r\n",
    "limits.ini": b"0\r\n20\r\n20.5\r\n.5\r\n5.\r\n1e1\r\n-1\r\n\r\n 7\r\n9999\r\n12.25\r\nx\r\n3\r\n0\r\n",
    "too-few-lines.ini": b"5\r\n5\r\n5\r\n",
    "not-gbk.ini": fourteen(b"1").replace(b"3.3", b"\x81\x20"),
}
for name, data in adjdata.items():
    write("adjdata", name, data)

# ---- settings cells: selector byte (bit 0: tolerance, bit 1: UTF-16) -------
def utf8(selector, text):
    return bytes([selector]) + text.encode("utf-8")

settings = {
    "port-null": utf8(0, "NULL"),
    "port-com3": utf8(0, "COM3"),
    "port-com256": utf8(0, "COM256"),
    "port-com999": utf8(0, "com999"),
    "port-device": utf8(0, "ttyUSB0"),
    "port-path": utf8(0, "/dev/pts/3"),
    "port-blank": utf8(0, "  "),
    "port-utf16": bytes([2]) + "COM1".encode("utf-16-le"),
    "tolerance-1.5": utf8(1, "1.5"),
    "tolerance-2": utf8(1, "2"),
    "tolerance-blanks": utf8(1, "  2.5 mm"),
    "tolerance-negative": utf8(1, "-5"),
    "tolerance-point": utf8(1, ".5."),
    "tolerance-empty": utf8(1, ""),
    "tolerance-huge": utf8(1, "9" * 400),
    "tolerance-utf16": bytes([3]) + "0.7".encode("utf-16-le"),
}
for name, data in settings.items():
    write("settings", name, data)
