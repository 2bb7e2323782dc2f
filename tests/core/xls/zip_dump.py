"""Prints a zip archive as JSON, read by Python's zipfile (a reader independent of ours):
the first part whose CRC-32 is wrong (testzip(), null when none is), then every part's
name and bytes (base64)."""
import base64
import json
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as archive:
    bad = archive.testzip()
    parts = {info.filename: base64.b64encode(archive.read(info)).decode() for info in archive.infolist()}
print(json.dumps({"bad": bad, "parts": parts}))
