<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>About</name>
    <message>
        <location filename="../src/about.ui" line="+81"/>
        <source>Summary</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location filename="../src/about.cpp" line="+16"/>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Copyright © 2026 %1. All rights reserved.

Provided &quot;as is&quot;, without any warranty and without liability for any loss.</source>
        <translation>Copyright © 2026 %1. Alle Rechte vorbehalten.

Bereitgestellt „wie besehen“, ohne jede Gewährleistung und ohne Haftung für Verluste.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>System Default Language</source>
        <translation>Standardsprache des Systems</translation>
    </message>
</context>
<context>
    <name>CopyThread</name>
    <message>
        <location filename="../modules/SleuthkitRecovery/copythread.cpp" line="+146"/>
        <location line="+37"/>
        <source>Can&apos;t read file %1!</source>
        <translation>Die Datei %1 kann nicht gelesen werden!</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>Can&apos;t write to file %1!</source>
        <translation>In die Datei %1 kann nicht geschrieben werden!</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>%1 doesn&apos;t exist!</source>
        <translation>%1 existiert nicht!</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Can&apos;t open encrypt file %1 </source>
        <translation>Die verschlüsselte Datei %1 kann nicht geöffnet werden </translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+6"/>
        <source>Can&apos;t open file %1 to write!</source>
        <translation>Die Datei %1 kann nicht zum Schreiben geöffnet werden!</translation>
    </message>
</context>
<context>
    <name>DetailsPanel</name>
    <message>
        <location filename="../src/detailspanel.ui" line="+80"/>
        <source>File Name:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>File Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Create date:</source>
        <translation>Erstellt am:</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Dimension:</source>
        <translation>Maße:</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Camera:</source>
        <translation>Kamera:</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Lat,Long:</source>
        <translation>Breite, Länge:</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Duration:</source>
        <translation>Dauer:</translation>
    </message>
</context>
<context>
    <name>Eula</name>
    <message>
        <location filename="../src/eula.ui" line="+20"/>
        <source>&lt;html&gt;&lt;head&gt;&lt;meta charset=&quot;utf-8&quot;&gt;&lt;/head&gt;&lt;body&gt;
&lt;h3&gt;VYR Recovery: End User License Agreement&lt;/h3&gt;
&lt;p&gt;Please read this agreement before you use VYR Recovery (&amp;quot;the program&amp;quot;). It is an agreement between you and VYR Security (&amp;quot;the maker&amp;quot;). By ticking the box below and pressing Next you accept it. If you do not accept it, close this window; the program will then end without having read any drive.&lt;/p&gt;
&lt;h4&gt;1. What you may do&lt;/h4&gt;
&lt;p&gt;The maker grants you a personal, non-exclusive and non-transferable licence to install the program on computers that you own or control and to use it to recover files.&lt;/p&gt;
&lt;h4&gt;2. What you may not do&lt;/h4&gt;
&lt;p&gt;You may not sell, rent, lend or sublicense the program, remove its copyright or trade mark notices, or take it apart beyond what the law of your country expressly allows.&lt;/p&gt;
&lt;h4&gt;3. Drives you search&lt;/h4&gt;
&lt;p&gt;Use the program only on drives that you own or that their owner has allowed you to search. Recovered files may be private or protected; you are responsible for what you do with them.&lt;/p&gt;
&lt;h4&gt;4. Your files and your privacy&lt;/h4&gt;
&lt;p&gt;The program only reads the drive you choose; it never writes to it. Found files are kept encrypted in a working folder on your own computer until you export them, and that folder is deleted when the program ends. The program sends none of your files anywhere. To look for a newer version it asks the maker&apos;s server, telling it only the program&apos;s version, the kind of operating system and your language.&lt;/p&gt;
&lt;h4&gt;5. No warranty&lt;/h4&gt;
&lt;p&gt;The program is provided &amp;quot;as is&amp;quot;, without warranty of any kind, express or implied, including fitness for a particular purpose. Files that have been overwritten cannot be recovered, and the maker does not promise that any file will be found or will be whole.&lt;/p&gt;
&lt;h4&gt;6. Limitation of liability&lt;/h4&gt;
&lt;p&gt;As far as the law allows, the maker is not liable for any damage or loss, including loss of data, profit or time, that arises from using the program or from being unable to use it.&lt;/p&gt;
&lt;h4&gt;7. End of this agreement&lt;/h4&gt;
&lt;p&gt;This agreement lasts until it is ended. It ends at once if you break any of its terms; you must then remove the program from your computers.&lt;/p&gt;
&lt;h4&gt;8. The whole agreement&lt;/h4&gt;
&lt;p&gt;This is the whole agreement between you and the maker about the program. If a part of it cannot be enforced, the rest still applies.&lt;/p&gt;
&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head&gt;&lt;meta charset=&quot;utf-8&quot;&gt;&lt;/head&gt;&lt;body&gt;
&lt;h3&gt;VYR Recovery: Endbenutzer-Lizenzvertrag&lt;/h3&gt;
&lt;p&gt;Bitte lesen Sie diesen Vertrag, bevor Sie VYR Recovery („das Programm“) verwenden. Er wird zwischen Ihnen und VYR Security („dem Hersteller“) geschlossen. Indem Sie das Kästchen unten ankreuzen und auf Weiter klicken, nehmen Sie ihn an. Wenn Sie ihn nicht annehmen, schließen Sie dieses Fenster; das Programm wird dann beendet, ohne ein Laufwerk gelesen zu haben.&lt;/p&gt;
&lt;h4&gt;1. Was Sie dürfen&lt;/h4&gt;
&lt;p&gt;Der Hersteller räumt Ihnen eine persönliche, nicht ausschließliche und nicht übertragbare Lizenz ein, das Programm auf Computern zu installieren, die Ihnen gehören oder über die Sie verfügen, und es zur Wiederherstellung von Dateien zu nutzen.&lt;/p&gt;
&lt;h4&gt;2. Was Sie nicht dürfen&lt;/h4&gt;
&lt;p&gt;Sie dürfen das Programm nicht verkaufen, vermieten, verleihen oder unterlizenzieren, seine Urheberrechts- oder Markenhinweise nicht entfernen und es nicht über das hinaus zerlegen, was das Recht Ihres Landes ausdrücklich erlaubt.&lt;/p&gt;
&lt;h4&gt;3. Laufwerke, die Sie durchsuchen&lt;/h4&gt;
&lt;p&gt;Verwenden Sie das Programm nur für Laufwerke, die Ihnen gehören oder deren Eigentümer Ihnen das Durchsuchen erlaubt hat. Wiederhergestellte Dateien können privat oder geschützt sein; Sie sind dafür verantwortlich, was Sie mit ihnen tun.&lt;/p&gt;
&lt;h4&gt;4. Ihre Dateien und Ihre Privatsphäre&lt;/h4&gt;
&lt;p&gt;Das Programm liest nur das Laufwerk, das Sie wählen; es schreibt niemals darauf. Gefundene Dateien werden verschlüsselt in einem Arbeitsordner auf Ihrem eigenen Computer aufbewahrt, bis Sie sie exportieren, und dieser Ordner wird gelöscht, wenn das Programm endet. Das Programm sendet keine Ihrer Dateien irgendwohin. Um nach einer neueren Version zu suchen, fragt es beim Server des Herstellers an und teilt ihm dabei nur die Version des Programms, die Art des Betriebssystems und Ihre Sprache mit.&lt;/p&gt;
&lt;h4&gt;5. Keine Gewährleistung&lt;/h4&gt;
&lt;p&gt;Das Programm wird „wie besehen“ bereitgestellt, ohne ausdrückliche oder stillschweigende Gewährleistung jeglicher Art, auch nicht für die Eignung zu einem bestimmten Zweck. Überschriebene Dateien lassen sich nicht wiederherstellen, und der Hersteller sagt nicht zu, dass eine Datei gefunden wird oder vollständig ist.&lt;/p&gt;
&lt;h4&gt;6. Haftungsbeschränkung&lt;/h4&gt;
&lt;p&gt;Soweit gesetzlich zulässig, haftet der Hersteller nicht für Schäden oder Verluste jeglicher Art, einschließlich des Verlusts von Daten, Gewinn oder Zeit, die aus der Nutzung des Programms oder der Unmöglichkeit seiner Nutzung entstehen.&lt;/p&gt;
&lt;h4&gt;7. Ende dieses Vertrags&lt;/h4&gt;
&lt;p&gt;Dieser Vertrag gilt, bis er beendet wird. Er endet sofort, wenn Sie gegen eine seiner Bestimmungen verstoßen; Sie müssen das Programm dann von Ihren Computern entfernen.&lt;/p&gt;
&lt;h4&gt;8. Vollständigkeit&lt;/h4&gt;
&lt;p&gt;Dies ist die gesamte Vereinbarung zwischen Ihnen und dem Hersteller über das Programm. Ist ein Teil davon nicht durchsetzbar, gilt der Rest weiterhin.&lt;/p&gt;
&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>I accept the license terms</source>
        <translation>Ich akzeptiere die Lizenzbedingungen</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <location filename="../src/eula.cpp" line="+31"/>
        <source>End User License Agreement</source>
        <translation>Endbenutzer-Lizenzvertrag</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <location filename="../src/help.ui" line="+14"/>
        <location filename="../src/help.cpp" line="+98"/>
        <source>Salvora - Help</source>
        <translation>Salvora - Hilfe</translation>
    </message>
    <message>
        <location filename="../src/help.cpp" line="-13"/>
        <source>help.html</source>
        <comment>file name of the help page in this language</comment>
        <translation>help_de.html</translation>
    </message>
</context>
<context>
    <name>ItemRoles</name>
    <message>
        <location filename="../src/itemroles.cpp" line="+16"/>
        <source>Intact</source>
        <translation>Unversehrt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Damaged</source>
        <translation>Beschädigt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not checked</source>
        <translation>Nicht geprüft</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/mainwindow.ui" line="+14"/>
        <source>VYR Recovery</source>
        <translation>VYR Recovery</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+3"/>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+3"/>
        <source>Check For Update</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <location filename="../src/mainwindow.cpp" line="+351"/>
        <source>System Default</source>
        <translation>Systemsprache</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Language changed to %1</source>
        <translation>Sprache geändert: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>This is the latest version of this product.</source>
        <translation>Dies ist die neueste Version dieses Produkts.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The check for updates could not be made. Please check your connection to the internet and try again.</source>
        <translation>Die Suche nach Aktualisierungen konnte nicht durchgeführt werden. Bitte prüfen Sie Ihre Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Are you sure that you want to close the application?</source>
        <translation>Möchten Sie die Anwendung wirklich schließen?</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <location filename="../src/options.ui" line="+25"/>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Language Settings</source>
        <translation>Spracheinstellungen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Preferred language:</source>
        <translation>Bevorzugte Sprache:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>File Extraction</source>
        <translation>Dateiextraktion</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Extract to full original path</source>
        <translation>Mit vollständigem Originalpfad extrahieren</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>JPG</source>
        <translation>JPG</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CR2</source>
        <translation>CR2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>RAF</source>
        <translation>RAF</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>BMP</source>
        <translation>BMP</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>ORF</source>
        <translation>ORF</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>SRF</source>
        <translation>SRF</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>TIFF</source>
        <translation>TIFF</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>X3F</source>
        <translation>X3F</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>PEF</source>
        <translation>PEF</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>MRW</source>
        <translation>MRW</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CRW</source>
        <translation>CRW</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>GIF</source>
        <translation>GIF</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>DCR</source>
        <translation>DCR</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>RAW</source>
        <translation>RAW</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>AVI</source>
        <translation>AVI</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>WMV</source>
        <translation>WMV</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>M4V</source>
        <translation>M4V</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>MOV</source>
        <translation>MOV</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>MPG</source>
        <translation>MPG</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>3GP</source>
        <translation>3GP</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>MP4</source>
        <translation>MP4</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>RM</source>
        <translation>RM</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>3G2</source>
        <translation>3G2</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Other</source>
        <translation>Andere</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>AAC</source>
        <translation>AAC</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>OGG</source>
        <translation>OGG</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>WAV</source>
        <translation>WAV</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>M4A</source>
        <translation>M4A</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>MID</source>
        <translation>MID</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>WMA</source>
        <translation>WMA</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>AIF</source>
        <translation>AIF</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>DOC</source>
        <translation>DOC</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>PPT</source>
        <translation>PPT</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>XLS</source>
        <translation>XLS</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>ZIP</source>
        <translation>ZIP</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>TAR</source>
        <translation>TAR</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>TGZ</source>
        <translation>TGZ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Custom Extension</source>
        <translation>Eigene Erweiterung</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location filename="../src/options.cpp" line="+16"/>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>System Language</source>
        <translation>Systemsprache</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <location filename="../src/progressdialog.ui" line="+26"/>
        <source>Recovery Progress</source>
        <translation>Wiederherstellungsfortschritt</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Total Recovery Progress</source>
        <translation>Gesamtfortschritt der Wiederherstellung</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Finishing current recovery step, please wait….</source>
        <translation>Der aktuelle Wiederherstellungsschritt wird abgeschlossen, bitte warten….</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Current File Name:</source>
        <translation>Aktuelle Datei:</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Estimated Time Remaining:</source>
        <translation>Geschätzte Restzeit:</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../src/progressdialog.cpp" line="+64"/>
        <source>Total Download Progress</source>
        <translation>Gesamtfortschritt des Downloads</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../src/itemroles.cpp" line="-12"/>
        <source>Photo</source>
        <translation type="unfinished">Foto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Video</source>
        <translation type="unfinished">Video</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Other</source>
        <translation type="unfinished">Andere</translation>
    </message>
</context>
<context>
    <name>RecoverFilesWidget</name>
    <message>
        <location filename="../src/recoverfileswidget.ui" line="+20"/>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Drive selection</source>
        <translation>Laufwerksauswahl</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Hides or shows the drive and file-type selection</source>
        <translation>Blendet die Auswahl von Laufwerk und Dateitypen aus oder ein</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Folder view</source>
        <translation>Ordneransicht</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shows the found files in their folders</source>
        <translation>Zeigt die gefundenen Dateien in ihren Ordnern</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Tile view</source>
        <translation>Kachelansicht</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shows the found files as tiles</source>
        <translation>Zeigt die gefundenen Dateien als Kacheln</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>List view</source>
        <translation>Listenansicht</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shows the found files as a list</source>
        <translation>Zeigt die gefundenen Dateien als Liste</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>0 of 0</source>
        <translation>0 von 0</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
    <message>
        <location line="+64"/>
        <location line="+30"/>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <location line="-27"/>
        <source>Ticks or unticks every file shown</source>
        <translation>Markiert alle angezeigten Dateien oder hebt die Markierung auf</translation>
    </message>
    <message>
        <location line="+115"/>
        <location line="+65"/>
        <location line="+39"/>
        <source>Found files</source>
        <translation>Gefundene Dateien</translation>
    </message>
    <message>
        <location line="+57"/>
        <location line="+27"/>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <location line="+53"/>
        <location line="+10"/>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <location line="+168"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Opens the help for this page</source>
        <translation>Öffnet die Hilfe zu dieser Seite</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Selected files:</source>
        <translation>Auswahl:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Selected files</source>
        <translation>Ausgewählte Dateien</translation>
    </message>
    <message>
        <location filename="../src/exportcontroller.cpp" line="+98"/>
        <location line="+11"/>
        <location line="+83"/>
        <source>Recover files</source>
        <translation>Dateien wiederherstellen</translation>
    </message>
    <message>
        <location line="-82"/>
        <source>The folder you chose is on the drive being recovered. Saving files there can overwrite deleted files that have not been recovered yet.

Save there anyway?</source>
        <translation>Der gewählte Ordner liegt auf dem Laufwerk, das wiederhergestellt wird. Dort gespeicherte Dateien können gelöschte Dateien überschreiben, die noch nicht wiederhergestellt sind.

Trotzdem dort speichern?</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>The folder you chose belongs to the program&apos;s working folder, which is deleted when the program ends. Please choose another folder.</source>
        <translation>Der gewählte Ordner gehört zum Arbeitsordner des Programms, der beim Beenden des Programms gelöscht wird. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>Recovering of selected files is completed.</source>
        <translation>Die Wiederherstellung der ausgewählten Dateien ist abgeschlossen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 of %2 files could not be recovered.</source>
        <translation>%1 von %2 Dateien konnten nicht wiederhergestellt werden.</translation>
    </message>
</context>
<context>
    <name>RecoveryFileTreeModel</name>
    <message>
        <location filename="../src/recoveryfiletreemodel.cpp" line="+75"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>RecoveryResult</name>
    <message>
        <location filename="../src/recoveryresult.ui" line="+14"/>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>RecoverySelection</name>
    <message>
        <location filename="../src/recoveryselection.ui" line="+14"/>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <location line="+138"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Opens the help for this page</source>
        <translation>Öffnet die Hilfe zu dieser Seite</translation>
    </message>
    <message>
        <location line="+79"/>
        <location line="+105"/>
        <source>Recover your files</source>
        <translation>Wiederherstellung</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Where are your files?</source>
        <translation>Wo sind Ihre Dateien?</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>What files am I looking for?</source>
        <translation>Was suchen Sie?</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Tessaly Vaults</source>
        <translation>Tessaly Vaults</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>More Options</source>
        <translation>Weitere Optionen</translation>
    </message>
    <message>
        <location line="+28"/>
        <location filename="../src/recoveryselection.cpp" line="+93"/>
        <source>Recover my files</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <location line="+119"/>
        <source>© VYR Security. All rights reserved.</source>
        <translation>© VYR Security. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <location filename="../src/recoveryselection.cpp" line="-38"/>
        <source>Strongbins</source>
        <translation>Strongbins</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Select external drive</source>
        <translation>Laufwerk auswählen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>External drive not found</source>
        <translation>Kein Laufwerk gefunden</translation>
    </message>
    <message>
        <location line="+121"/>
        <source>Your files are still being downloaded. A new search would remove what the download still reads: please wait until it has finished.</source>
        <translation>Ihre Dateien werden noch heruntergeladen. Eine neue Suche würde entfernen, was der Download noch liest: Bitte warten Sie, bis er abgeschlossen ist.</translation>
    </message>
</context>
<context>
    <name>ScanErrorReport</name>
    <message>
        <location filename="../src/scanerrorreport.cpp" line="+94"/>
        <source>The desktop was asked for access to the drive, but no password prompt could be shown: no authentication agent is running. Start the program in a desktop session, whose agent shows the prompt, or install the udev rule described below.</source>
        <translation>Die Arbeitsumgebung wurde um Zugriff auf das Laufwerk gebeten, aber es konnte keine Passwortabfrage angezeigt werden: Es läuft kein Authentifizierungsagent. Starten Sie das Programm in einer Desktop-Sitzung, deren Agent die Abfrage anzeigt, oder installieren Sie die unten beschriebene udev-Regel.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The drive is in use, so the desktop&apos;s disk service (udisks2) could not open it. Unmount the drive (in the file manager, the eject or unmount button beside it, or &quot;udisksctl unmount -b %1&quot;), leave it plugged in and start the scan again.</source>
        <translation>Das Laufwerk wird verwendet, daher konnte der Datenträgerdienst der Arbeitsumgebung (udisks2) es nicht öffnen. Hängen Sie das Laufwerk aus (im Dateimanager mit der Auswerfen- oder Aushängen-Schaltfläche daneben, oder mit „udisksctl unmount -b %1“), lassen Sie es eingesteckt und starten Sie den Suchlauf erneut.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The desktop&apos;s disk service (udisks2) handed over something other than the drive, so nothing was read.</source>
        <translation>Der Datenträgerdienst der Arbeitsumgebung (udisks2) hat etwas anderes als das Laufwerk übergeben, daher wurde nichts gelesen.</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>The desktop could not be asked for access to the drive: there is no udisks2 service.</source>
        <translation>Die Arbeitsumgebung konnte nicht um Zugriff auf das Laufwerk gebeten werden: Es gibt keinen udisks2-Dienst.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The desktop was asked for access to the drive, but its disk service (udisks2) could not open it.</source>
        <translation>Die Arbeitsumgebung wurde um Zugriff auf das Laufwerk gebeten, aber ihr Datenträgerdienst (udisks2) konnte es nicht öffnen.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Scan error: you may not read the drive %1</source>
        <translation>Scanfehler: Sie dürfen das Laufwerk %1 nicht lesen</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Scan error: %1</source>
        <translation>Scanfehler: %1</translation>
    </message>
    <message>
        <location line="-70"/>
        <source>To read USB drives such as %1 without being asked, an administrator can install the udev rule that comes with this program (see &quot;Read access to USB drives&quot; in the README), after which you unplug the drive and plug it in again; or add your user to the &quot;disk&quot; group, after which you log in again.</source>
        <translation>Damit USB-Laufwerke wie %1 ohne Nachfrage gelesen werden können, kann ein Administrator die udev-Regel installieren, die diesem Programm beiliegt (siehe „Read access to USB drives“ in der README); danach ziehen Sie das Laufwerk ab und stecken es wieder ein. Oder er fügt Ihren Benutzer der Gruppe „disk“ hinzu; danach melden Sie sich neu an.</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>The system refused access to the drive: its policy does not let you open it, or the password given was not accepted. Asking again helps only if you can give an administrator&apos;s password; otherwise ask an administrator for the access described below.</source>
        <translation>Das System hat den Zugriff auf das Laufwerk verweigert: Seine Richtlinie erlaubt Ihnen nicht, es zu öffnen, oder das eingegebene Passwort wurde nicht angenommen. Eine erneute Anfrage hilft nur, wenn Sie das Passwort eines Administrators eingeben können; bitten Sie sonst einen Administrator um den unten beschriebenen Zugriff.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The password prompt for the drive was closed without an answer, so the drive was not opened. Start the scan again and enter an administrator&apos;s password when the desktop asks for it.</source>
        <translation>Die Passwortabfrage für das Laufwerk wurde ohne Antwort geschlossen, daher wurde das Laufwerk nicht geöffnet. Starten Sie den Suchlauf erneut und geben Sie das Passwort eines Administrators ein, wenn die Arbeitsumgebung danach fragt.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>You may not read the drive %1.</source>
        <translation>Sie dürfen das Laufwerk %1 nicht lesen.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Scan error: access to the drive %1 was refused</source>
        <translation>Scanfehler: Der Zugriff auf das Laufwerk %1 wurde verweigert</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scan error: the password prompt for the drive %1 was dismissed</source>
        <translation>Scanfehler: Die Passwortabfrage für das Laufwerk %1 wurde geschlossen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scan error: no password prompt could be shown for the drive %1</source>
        <translation>Scanfehler: Für das Laufwerk %1 konnte keine Passwortabfrage angezeigt werden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scan error: the drive %1 is in use</source>
        <translation>Scanfehler: Das Laufwerk %1 wird verwendet</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The scan found no files because of errors.</source>
        <translation>Der Scan hat wegen Fehlern keine Dateien gefunden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The scan ended with errors; some files may be missing.</source>
        <translation>Der Scan wurde mit Fehlern beendet; einige Dateien können fehlen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file system on the drive looks damaged: nothing on it could be listed, so the scan found no files.</source>
        <translation>Das Dateisystem des Laufwerks scheint beschädigt zu sein: Nichts darauf konnte aufgelistet werden, daher hat der Suchlauf keine Dateien gefunden.</translation>
    </message>
    <message numerus="yes">
        <location line="+14"/>
        <source>(%n more)</source>
        <translation>
            <numerusform>(%n weiterer)</numerusform>
            <numerusform>(%n weitere)</numerusform>
        </translation>
    </message>
</context>
</TS>
