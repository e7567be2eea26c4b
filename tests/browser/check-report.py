#!/usr/bin/python3
"""Opens the synthesis report of an emulated appliance in headless Chromium and
checks what a reader sees: the title and charset, the three style sheets
loaded, the hidden banner title, both charts and the page background picture
loaded, the twenty sections in order, the summary links landing on their
sections with the fixture's counts, the tables, the host name with markup
shown as text, and the navigation links gone on paper. Saves a full-page
screenshot for a reviewer.

Usage: check-report.py <monitor test program> <artefacts folder>
The report is written by the monitor's own report test into a temporary
artefacts folder; its emulated appliance listens on loopback.
"""

import glob
import os
import re
import subprocess
import sys
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

REPORT_CASE = "CommandSet9/ReportTest.WritesTheDocumentWithItsChartsAndStyles/0"

SECTIONS = [
    ("000", "Summary"), ("System", "System"), ("Memory", "Memory"), ("CPU", "CPU"),
    ("Connected_users", "Connected users"), ("Running_services", "Running services"),
    ("Livefeed_status", "Livefeed"), ("Statistics_bandwidth", "Statistics, bandwidth"),
    ("Statistics_connections", "Statistics, connections"),
    ("Veyrac_Vulnerabilities", None), ("Veyrac_Softwares", None), ("Veyrac_Events", None),
    ("Hosts", None), ("Users", None), ("Alarms", None), ("BlackList", None), ("WhiteList", None),
    ("VPN_tunnels", None), ("Filtering", None), ("Vpn_policy", None),
]


def write_report(test_program, artefacts):
    env = dict(os.environ, TAVRIK_ARTEFACTS=artefacts, QT_QPA_PLATFORM="offscreen")
    run = subprocess.run([test_program, "--gtest_filter=" + REPORT_CASE], env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=240)
    if run.returncode != 0 or "[  PASSED  ] 1 test" not in run.stdout:
        sys.exit("The report could not be written:\n" + run.stdout[-4000:])
    pages = glob.glob(os.path.join(artefacts, "report", "*.html"))
    if len(pages) != 1:
        sys.exit("Expected one report page, found %r" % pages)
    return pages[0]


def start_browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--allow-file-access-from-files", "--window-size=1280,1000"):
        options.add_argument(argument)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class ReportInBrowser(unittest.TestCase):
    page = None
    screenshot = None

    @classmethod
    def setUpClass(cls):
        cls.browser = start_browser()
        cls.browser.get("file://" + cls.page)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def script(self, source, *arguments):
        return self.browser.execute_script(source, *arguments)

    def test_head_and_style_sheets(self):
        self.assertEqual(self.browser.title, "Synthesis Report")
        self.assertEqual(self.script("return document.characterSet"), "UTF-8")
        sheets = self.script("""
            return Array.from(document.styleSheets).map(sheet => {
                let rules = -1;
                try { rules = sheet.cssRules.length; } catch (e) {}
                return [sheet.href.split('/').pop(), sheet.media.mediaText, rules];
            });""")
        self.assertEqual([s[:2] for s in sheets],
                         [["global.css", "screen"], ["Monitor.css", "screen"], ["Monitor_print.css", "print"]])
        for name, _, rules in sheets:
            self.assertGreater(rules, 0, name + " not loaded")
        self.assertEqual(self.script("return getComputedStyle(document.querySelector('h1.hidden')).display"),
                         "none")

    def test_pictures_are_loaded(self):
        images = self.script("""
            return Array.from(document.images).map(i => [i.getAttribute('src'), i.complete,
                                                         i.naturalWidth, i.naturalHeight]);""")
        self.assertEqual(len(images), 2, images)
        for source, complete, width, height in images:
            self.assertTrue(complete, source)
            self.assertEqual((width, height), (568, 481), source)
        # The page background of the style sheet, loaded the way the page loads it.
        background = self.browser.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const url = getComputedStyle(document.body).backgroundImage.replace(/^url\\("?|"?\\)$/g, '');
            const picture = new Image();
            picture.onload = () => done([url, picture.naturalWidth]);
            picture.onerror = () => done([url, 0]);
            picture.src = url;""")
        self.assertTrue(background[0].endswith("page-background.png"), background)
        self.assertGreater(background[1], 0, background)

    def test_sections_in_order_with_titles(self):
        sections = self.script("""
            return Array.from(document.querySelectorAll('a.top-link')).map(link => {
                const section = link.closest('.report-section');
                return [link.previousElementSibling.getAttribute('name'),
                        section.querySelector('h4').textContent];
            });""")
        self.assertEqual([s[0] for s in sections], [anchor for anchor, _ in SECTIONS])
        for (anchor, title), (_, shown) in zip(SECTIONS, sections):
            self.assertTrue(shown.strip(), anchor)
            if title:
                self.assertEqual(shown, title)

    def test_summary_links_land_on_their_sections(self):
        links = self.script("""
            const summary = document.getElementsByName('000')[0].closest('.report-section');
            return Array.from(summary.querySelectorAll('a[href^="#"]:not(.top-link)')).map(
                link => [link.getAttribute('href').slice(1), link.textContent]);""")
        self.assertEqual([anchor for anchor, _ in links], [anchor for anchor, _ in SECTIONS[1:]])
        # The counts of the summary are those of the sections' tables.
        texts = dict(links)
        self.assertRegex(texts["Alarms"], r"^Alarms: MAJOR=\d+, minor=\d+$")
        for anchor, pattern in (("Veyrac_Vulnerabilities", r"VEYRAC: (\d+) vulnerabilities"),
                                ("Veyrac_Softwares", r"VEYRAC: (\d+) softwares"),
                                ("Veyrac_Events", r"VEYRAC: (\d+) events"), ("Hosts", r"(\d+) hosts"),
                                ("Users", r"(\d+) authenticated users"), ("BlackList", r"Black List \((\d+)\)"),
                                ("WhiteList", r"White List \((\d+)\)"), ("VPN_tunnels", r"(\d+) VPN Tunnels")):
            count = re.fullmatch(pattern, texts[anchor])
            self.assertTrue(count, texts[anchor])
            self.assertEqual(int(count.group(1)), self.rows_of(anchor), anchor)
        self.assertEqual(texts["VPN_tunnels"], "3 VPN Tunnels")
        for anchor, _ in links:
            self.browser.find_element(By.CSS_SELECTOR, 'a[href="#%s"]:not(.top-link)' % anchor).click()
            landed = self.script("""
                const top = document.getElementsByName(arguments[0])[0].getBoundingClientRect().top;
                return [location.hash, top >= -1 && top < innerHeight];""", anchor)
            self.assertEqual(landed, ["#" + anchor, True])

    def rows_of(self, anchor):
        return self.script("""
            const section = document.getElementsByName(arguments[0])[0].closest('.report-section');
            return section.querySelectorAll('tbody tr').length;""", anchor)

    def test_tables_have_headers_and_rows(self):
        tables = self.script("""
            return Array.from(document.querySelectorAll('.report-section')).filter(s => s.querySelector('table'))
                .map(section => {
                    const table = section.querySelector('table');
                    return [section.querySelector('a[name]').getAttribute('name'),
                            Array.from(table.querySelectorAll('thead th')).map(th => th.textContent),
                            Array.from(table.querySelectorAll('tbody tr')).map(tr => tr.cells.length)];
                });""")
        rows = {anchor: (headers, cells) for anchor, headers, cells in tables}
        self.assertEqual(rows["System"][0], ["Key", "Value"])
        self.assertEqual(len(rows["System"][1]), 4)
        self.assertEqual(len(rows["Memory"][1]), 6)
        self.assertEqual(len(rows["VPN_tunnels"][1]), 3)
        for anchor, (headers, cells) in rows.items():
            self.assertTrue(headers, anchor)
            self.assertTrue(all(count == len(headers) for count in cells), anchor)
        # A table wider than the page scrolls inside its section instead of running out of the page.
        spilling = self.script("""
            return Array.from(document.querySelectorAll('.report-section'))
                .filter(section => section.scrollWidth > section.clientWidth
                                   && !['auto', 'scroll'].includes(getComputedStyle(section).overflowX))
                .map(section => section.querySelector('a[name]').getAttribute('name'));""")
        self.assertEqual(spilling, [])

    def test_markup_in_a_host_name_is_shown_as_text(self):
        cells = self.script("""
            return Array.from(document.querySelectorAll('td')).filter(td => td.textContent == '<b>x</b>')
                .map(td => td.children.length);""")
        self.assertEqual(cells, [0])

    def test_print_media_hides_the_navigation(self):
        self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            shown = self.script("""
                return Array.from(document.querySelectorAll('.top-link'))
                    .filter(link => getComputedStyle(link).display != 'none').length;""")
            self.assertEqual(shown, 0)
        finally:
            self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})

    def test_zz_full_page_screenshot(self):
        height = self.script("return document.documentElement.scrollHeight")
        self.browser.set_window_size(1280, min(int(height) + 120, 16000))
        self.assertTrue(self.browser.save_screenshot(self.screenshot))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    test_program, artefacts = sys.argv[1], sys.argv[2]
    os.makedirs(artefacts, exist_ok=True)
    with tempfile.TemporaryDirectory() as written:
        ReportInBrowser.page = write_report(test_program, written)
        ReportInBrowser.screenshot = os.path.join(artefacts, "report-browser.png")
        result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
