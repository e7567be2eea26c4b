#!/usr/bin/env python3
# Makes the golden address-book files of the tests with tools other than the
# monitor's own code: Python's zipfile for the archives and the OpenSSL
# command line for the envelope (AES-128-CFB8, key = password padded with
# 0xFF to 16 bytes, the suite's fixed vector). Run it in this folder.
import subprocess, zipfile

IV = "c3e90b7d15f2a86e4d0c97b1e5f3a2d8"

def envelope(plain: bytes, password: str) -> bytes:
    key = (password.encode("latin-1") + b"\xff" * 16)[:16].hex()
    out = subprocess.run(["openssl", "enc", "-aes-128-cfb8", "-nosalt", "-K", key, "-iv", IV],
                         input=plain, capture_output=True, check=True).stdout
    assert len(out) == len(plain)
    return b"!ENCRYPT=\x04" + out

def archive(path, entries):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date_time=(2024, 5, 17, 10, 30, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data)

DOCUMENT = """<?xml version="1.0" encoding="ISO-8859-1" standalone="yes"?>
<!-- Tavrik configuration file -->
<Tavrik>
  <General>
    <Name>AddressBook</Name>
    <FileFormatVersion>2</FileFormatVersion>
  </General>
  <Topology>
    <Name>Root</Name>
    <Id>0</Id>
  </Topology>
  <Clients>
    <Client>
      <Id>3</Id>
      <Name>Z\u00fcrich</Name>
      <Comment>
        <line>Head office</line>
        <line></line>
        <line>Rack 2</line>
      </Comment>
      <Address>10.0.0.1</Address>
      <Login>admin</Login>
      <Password>p#ss "w"</Password>
      <Attributs>
        <Attribut>
          <Name>Model</Name>
          <Value>V200</Value>
        </Attribut>
        <Attribut>
          <Name>serial</Name>
          <Value>VG200A0001</Value>
        </Attribut>
      </Attributs>
      <Enabled>1</Enabled>
    </Client>
    <Client>
      <Id>7</Id>
      <Name>Lyon</Name>
      <Comment>
        <line></line>
      </Comment>
      <Address>lyon.example</Address>
      <Login>admin</Login>
      <Password>lyon</Password>
    </Client>
  </Clients>
  <LogdeskClients>
    <Collector>
      <Name>Collector A</Name>
      <Comment>
        <line>syslog</line>
      </Comment>
      <Address>10.0.0.9</Address>
      <Port>1380</Port>
      <Password>col</Password>
    </Collector>
    <Database>
      <Name>Logs DB</Name>
      <Comment>
        <line></line>
      </Comment>
      <Address>db.example</Address>
      <Login>logdesk</Login>
      <Password>dbpass</Password>
    </Database>
    <Autoreport>
      <Name>Reports</Name>
      <Comment>
        <line></line>
      </Comment>
      <Address>10.0.0.10</Address>
    </Autoreport>
  </LogdeskClients>
  <Unknown kind="console">
    <Kept>value</Kept>
  </Unknown>
</Tavrik>
""".encode("latin-1")

HEADER = b"Tavrik Configuration File\r\n"
VIEW = bytes(range(256)) * 3
GRAPH = b"<graph id=\"1\"/>\n"

archive("enciphered.ckp", [("AddrBook.rly", envelope(HEADER + DOCUMENT, "Secret#1")),
                           ("AddrBook.vie", VIEW), ("Topo/1.grp", GRAPH)])
archive("plain.ckp", [("AddrBook.rly", DOCUMENT), ("AddrBook.vie", VIEW)])
archive("too-recent.ckp", [("AddrBook.rly", DOCUMENT.replace(b"<FileFormatVersion>2<", b"<FileFormatVersion>3<"))])
archive("unsafe.ckp", [("../escaped.rly", DOCUMENT)])
archive("absolute.ckp", [("/tmp/absolute.rly", DOCUMENT)])
archive("drive.ckp", [("C:/drive.rly", DOCUMENT)])
archive("no-document.ckp", [("AddrBook.vie", VIEW)])

# The "[BOOK]" form as the console writes it: CR LF, the 38-character
# header, an empty line after every section.
INI = ("[BOOK]\r\nCopyright=# Tavrik address book file - version 2\r\nAddressNumber=4\r\n\r\n"
       "[1]\r\nName=Paris\r\nComment=Main site\r\nType=Firewall\r\nAddress=192.168.1.254\r\n"
       "User=admin\r\nPassword=a#b;c\r\nSerial=VG100B0042\r\n\r\n"
       "[2]\r\nName=Collector A\r\nType=Collector\r\nAddress=10.0.0.9\r\nPassword=col\r\nPort=1380\r\n\r\n"
       "[3]\r\nName=Lille\r\nType=Firewall\r\nAddress=lille.example\r\nUser=root\r\nPassword=x\r\nSerial=VG100B0043\r\n\r\n"
       "[4]\r\nName=Reports\r\nType=Autoreport\r\nAddress=10.0.0.10\r\n\r\n").encode("latin-1")
open("console.dat", "wb").write(INI)
open("console-enciphered.dat", "wb").write(envelope(INI, "Secret#1"))
