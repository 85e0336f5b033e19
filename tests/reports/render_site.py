#!/usr/bin/python3
"""Opens pages of a published site in headless Chromium.

usage: render_site.py CHROMIUM SITE OUT PAGE...

Each page is laid out at a phone width (390 px) and a desktop width
(1280 px): a probe page (written to OUT, not into the site) holds every
page in a frame of that width and reports, per frame, the width of the
page's content against the width of its viewport. The body must never be
wider than the screen (wide tables scroll inside their own box). Every page
is also rendered to OUT/<page>-<width>.png, and the picture must have the
width asked for. Prints the widths; exit 1 on any fault.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

CHROMIUM, SITE, OUT, PAGES = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3], sys.argv[4:]
WIDTHS = (390, 1280)
HEIGHT = 900
os.makedirs(OUT, exist_ok=True)
profile = tempfile.mkdtemp(prefix="kalvado-chromium-")
BASE = [CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--hide-scrollbars",
        "--disable-dev-shm-usage"]
faults = []

frames = "".join(
    f'<iframe data-page="{p}" data-width="{w}" src="file://{SITE}/{p}" '
    f'style="width:{w}px;height:{HEIGHT}px;border:0"></iframe>\n'
    for p in PAGES for w in WIDTHS)
probe = os.path.abspath(os.path.join(OUT, "probe.html"))
with open(probe, "w", encoding="utf-8") as f:
    f.write(f"""<!DOCTYPE html><html><head><meta charset="utf-8"></head><body>
<pre id="result">waiting</pre>
{frames}
<script>
window.addEventListener("load", () => {{
  const lines = [];
  for (const fr of document.querySelectorAll("iframe")) {{
    const d = fr.contentDocument;
    lines.push(fr.dataset.page + " " + fr.dataset.width + " " +
               (d ? d.documentElement.scrollWidth + " " + d.documentElement.clientWidth : "unreadable"));
  }}
  document.getElementById("result").textContent = lines.join("\\n");
}});
</script></body></html>""")

shots = []
for k, p in enumerate(PAGES):
    for w in WIDTHS:
        png = os.path.join(OUT, f"{p.rsplit('.', 1)[0]}-{w}.png")
        own = os.path.join(profile, f"{k}-{w}")
        shots.append((png, w, subprocess.Popen(
            BASE + [f"--user-data-dir={own}", f"--window-size={w},{HEIGHT}", f"--screenshot={png}",
                    f"file://{SITE}/{p}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)))
dom = subprocess.run(BASE + [f"--user-data-dir={profile}/probe", "--allow-file-access-from-files",
                             "--virtual-time-budget=5000", "--dump-dom", f"file://{probe}"],
                     capture_output=True, text=True, timeout=60).stdout
m = re.search(r'<pre id="result">(.*?)</pre>', dom, re.S)
report = m[1].strip().splitlines() if m else []
if len(report) != len(PAGES) * len(WIDTHS):
    faults.append(f"probe gave {report!r}")
for line in report:
    print(line)
    page, width, *sizes = line.split()
    if len(sizes) != 2:
        faults.append(f"{page} at {width}: frame not readable")
    elif int(sizes[0]) > int(sizes[1]) or int(sizes[1]) != int(width):
        faults.append(f"{page} at {width}: content {sizes[0]} px in a viewport of {sizes[1]} px")

for png, w, proc in shots:
    proc.wait(timeout=60)
    try:
        with open(png, "rb") as f:
            head = f.read(24)
        width = struct.unpack(">I", head[16:20])[0]
        if head[:8] != b"\x89PNG\r\n\x1a\n" or width != w:
            faults.append(f"{png}: width {width}, want {w}")
    except (OSError, struct.error) as e:
        faults.append(f"{png}: {e}")

shutil.rmtree(profile, ignore_errors=True)
if faults:
    print("\n".join(faults))
    sys.exit(1)
