<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>About</name>
    <message>
        <location filename="../src/about.ui" line="+81"/>
        <source>Summary</source>
        <translation>Overzicht</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <location filename="../src/about.cpp" line="+16"/>
        <source>About</source>
        <translation>Over</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Copyright © 2026 %1. All rights reserved.

Provided &quot;as is&quot;, without any warranty and without liability for any loss.</source>
        <translation>Copyright © 2026 %1. Alle rechten voorbehouden.

Geleverd ‘zoals het is’, zonder enige garantie en zonder aansprakelijkheid voor verlies.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>System Default Language</source>
        <translation>Standaardtaal van het systeem</translation>
    </message>
</context>
<context>
    <name>CopyThread</name>
    <message>
        <location filename="../modules/SleuthkitRecovery/copythread.cpp" line="+146"/>
        <location line="+37"/>
        <source>Can&apos;t read file %1!</source>
        <translation>Kan bestand %1 niet lezen!</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>Can&apos;t write to file %1!</source>
        <translation>Kan niet naar bestand %1 schrijven!</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>%1 doesn&apos;t exist!</source>
        <translation>%1 bestaat niet!</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Can&apos;t open encrypt file %1 </source>
        <translation>Kan versleuteld bestand %1 niet openen </translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+6"/>
        <source>Can&apos;t open file %1 to write!</source>
        <translation>Kan bestand %1 niet openen om te schrijven!</translation>
    </message>
</context>
<context>
    <name>DetailsPanel</name>
    <message>
        <location filename="../src/detailspanel.ui" line="+80"/>
        <source>File Name:</source>
        <translation>Naam:</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>File Size:</source>
        <translation>Grootte:</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Create date:</source>
        <translation>Gemaakt op:</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Dimension:</source>
        <translation>Formaat:</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Camera:</source>
        <translation>Camera:</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Lat,Long:</source>
        <translation>Br., lengte:</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Duration:</source>
        <translation>Duur:</translation>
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
&lt;h3&gt;VYR Recovery: licentieovereenkomst voor eindgebruikers&lt;/h3&gt;
&lt;p&gt;Lees deze overeenkomst voordat u VYR Recovery („het programma”) gebruikt. Het is een overeenkomst tussen u en VYR Security („de maker”). Door het vakje hieronder aan te vinken en op Volgende te drukken, aanvaardt u haar. Als u haar niet aanvaardt, sluit u dit venster; het programma stopt dan zonder een station te hebben gelezen.&lt;/p&gt;
&lt;h4&gt;1. Wat u mag&lt;/h4&gt;
&lt;p&gt;De maker verleent u een persoonlijke, niet-exclusieve en niet-overdraagbare licentie om het programma te installeren op computers die u bezit of beheert, en om het te gebruiken om bestanden te herstellen.&lt;/p&gt;
&lt;h4&gt;2. Wat u niet mag&lt;/h4&gt;
&lt;p&gt;U mag het programma niet verkopen, verhuren, uitlenen of in sublicentie geven, de vermeldingen van auteursrecht of handelsmerk niet verwijderen en het niet verder ontleden dan de wet van uw land uitdrukkelijk toestaat.&lt;/p&gt;
&lt;h4&gt;3. Stations die u doorzoekt&lt;/h4&gt;
&lt;p&gt;Gebruik het programma alleen op stations die van u zijn of die u van de eigenaar mag doorzoeken. Herstelde bestanden kunnen privé of beschermd zijn; u bent verantwoordelijk voor wat u ermee doet.&lt;/p&gt;
&lt;h4&gt;4. Uw bestanden en uw privacy&lt;/h4&gt;
&lt;p&gt;Het programma leest alleen het station dat u kiest; het schrijft er nooit naar. Gevonden bestanden worden versleuteld bewaard in een werkmap op uw eigen computer tot u ze exporteert, en die map wordt verwijderd wanneer het programma stopt. Het programma stuurt geen van uw bestanden ergens naartoe. Om te zien of er een nieuwere versie is, vraagt het de server van de maker, waarbij het alleen de versie van het programma, het soort besturingssysteem en uw taal doorgeeft.&lt;/p&gt;
&lt;h4&gt;5. Geen garantie&lt;/h4&gt;
&lt;p&gt;Het programma wordt geleverd „zoals het is”, zonder enige uitdrukkelijke of stilzwijgende garantie, ook niet op geschiktheid voor een bepaald doel. Bestanden die zijn overschreven, kunnen niet worden hersteld, en de maker belooft niet dat een bestand zal worden gevonden of compleet zal zijn.&lt;/p&gt;
&lt;h4&gt;6. Beperking van aansprakelijkheid&lt;/h4&gt;
&lt;p&gt;Voor zover de wet dat toestaat, is de maker niet aansprakelijk voor enige schade of enig verlies, waaronder verlies van gegevens, winst of tijd, dat voortvloeit uit het gebruik van het programma of uit het niet kunnen gebruiken ervan.&lt;/p&gt;
&lt;h4&gt;7. Einde van deze overeenkomst&lt;/h4&gt;
&lt;p&gt;Deze overeenkomst geldt tot zij wordt beëindigd. Zij eindigt onmiddellijk als u een van haar bepalingen schendt; u moet het programma dan van uw computers verwijderen.&lt;/p&gt;
&lt;h4&gt;8. De volledige overeenkomst&lt;/h4&gt;
&lt;p&gt;Dit is de volledige overeenkomst tussen u en de maker over het programma. Als een deel ervan niet kan worden afgedwongen, blijft de rest van kracht.&lt;/p&gt;
&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>I accept the license terms</source>
        <translation>Ik ga akkoord met de licentievoorwaarden</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Next</source>
        <translation>Volgende</translation>
    </message>
    <message>
        <location filename="../src/eula.cpp" line="+31"/>
        <source>End User License Agreement</source>
        <translation>Licentieovereenkomst voor eindgebruikers</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <location filename="../src/help.ui" line="+14"/>
        <location filename="../src/help.cpp" line="+98"/>
        <source>Salvora - Help</source>
        <translation>Salvora - Help</translation>
    </message>
    <message>
        <location filename="../src/help.cpp" line="-13"/>
        <source>help.html</source>
        <comment>file name of the help page in this language</comment>
        <translation>help_nl.html</translation>
    </message>
</context>
<context>
    <name>ItemRoles</name>
    <message>
        <location filename="../src/itemroles.cpp" line="+16"/>
        <source>Intact</source>
        <translation>Intact</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Damaged</source>
        <translation>Beschadigd</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not checked</source>
        <translation>Niet gecontroleerd</translation>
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
        <translation>&amp;Bestand</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&amp;Options</source>
        <translation>&amp;Opties</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+3"/>
        <source>Exit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;About</source>
        <translation>&amp;Over</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+3"/>
        <source>Check For Update</source>
        <translation>Controleren op updates</translation>
    </message>
    <message>
        <location filename="../src/mainwindow.cpp" line="+351"/>
        <source>System Default</source>
        <translation>Systeemstandaard</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Language changed to %1</source>
        <translation>Taal gewijzigd in %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>This is the latest version of this product.</source>
        <translation>Dit is de nieuwste versie van dit product.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The check for updates could not be made. Please check your connection to the internet and try again.</source>
        <translation>Er kon niet worden gecontroleerd op updates. Controleer uw internetverbinding en probeer het opnieuw.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Are you sure that you want to close the application?</source>
        <translation>Weet u zeker dat u de toepassing wilt afsluiten?</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <location filename="../src/options.ui" line="+25"/>
        <source>System</source>
        <translation>Systeem</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Language Settings</source>
        <translation>Taalinstellingen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Preferred language:</source>
        <translation>Voorkeurstaal:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>File Extraction</source>
        <translation>Bestanden uitpakken</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Extract to full original path</source>
        <translation>Uitpakken naar het volledige oorspronkelijke pad</translation>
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
        <translation>Overig</translation>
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
        <translation>Document</translation>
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
        <translation>Archief</translation>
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
        <translation>Eigen extensie</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <location filename="../src/options.cpp" line="+16"/>
        <source>Options</source>
        <translation>Opties</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>System Language</source>
        <translation>Systeemtaal</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <location filename="../src/progressdialog.ui" line="+26"/>
        <source>Recovery Progress</source>
        <translation>Voortgang van het herstel</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Total Recovery Progress</source>
        <translation>Totale voortgang van het herstel</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Finishing current recovery step, please wait….</source>
        <translation>De huidige herstelstap wordt afgerond, even geduld….</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Current File Name:</source>
        <translation>Huidig bestand:</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Estimated Time Remaining:</source>
        <translation>Geschatte resterende tijd:</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <location filename="../src/progressdialog.cpp" line="+64"/>
        <source>Total Download Progress</source>
        <translation>Totale voortgang van de download</translation>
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
        <translation type="unfinished">Overig</translation>
    </message>
</context>
<context>
    <name>RecoverFilesWidget</name>
    <message>
        <location filename="../src/recoverfileswidget.ui" line="+20"/>
        <source>Form</source>
        <translation>Formulier</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Drive selection</source>
        <translation>Stationkeuze</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Hides or shows the drive and file-type selection</source>
        <translation>Verbergt of toont de keuze van station en bestandstypen</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Folder view</source>
        <translation>Mappenweergave</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shows the found files in their folders</source>
        <translation>Toont de gevonden bestanden in hun mappen</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Tile view</source>
        <translation>Tegelweergave</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shows the found files as tiles</source>
        <translation>Toont de gevonden bestanden als tegels</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>List view</source>
        <translation>Lijstweergave</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shows the found files as a list</source>
        <translation>Toont de gevonden bestanden als lijst</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>Results</source>
        <translation>Resultaten</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>0 of 0</source>
        <translation>0 van 0</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Photos</source>
        <translation>Foto&apos;s</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Videos</source>
        <translation>Video&apos;s</translation>
    </message>
    <message>
        <location line="+64"/>
        <location line="+30"/>
        <source>Select All</source>
        <translation>Alles selecteren</translation>
    </message>
    <message>
        <location line="-27"/>
        <source>Ticks or unticks every file shown</source>
        <translation>Vinkt alle getoonde bestanden aan of uit</translation>
    </message>
    <message>
        <location line="+115"/>
        <location line="+65"/>
        <location line="+39"/>
        <source>Found files</source>
        <translation>Gevonden bestanden</translation>
    </message>
    <message>
        <location line="+57"/>
        <location line="+27"/>
        <source>Back</source>
        <translation>Terug</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Download</source>
        <translation>Downloaden</translation>
    </message>
    <message>
        <location line="+53"/>
        <location line="+10"/>
        <source>Next</source>
        <translation>Volgende</translation>
    </message>
    <message>
        <location line="+168"/>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Opens the help for this page</source>
        <translation>Opent de help bij deze pagina</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Selected files:</source>
        <translation>Selectie:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Selected files</source>
        <translation>Geselecteerde bestanden</translation>
    </message>
    <message>
        <location filename="../src/exportcontroller.cpp" line="+98"/>
        <location line="+11"/>
        <location line="+83"/>
        <source>Recover files</source>
        <translation>Bestanden herstellen</translation>
    </message>
    <message>
        <location line="-82"/>
        <source>The folder you chose is on the drive being recovered. Saving files there can overwrite deleted files that have not been recovered yet.

Save there anyway?</source>
        <translation>De gekozen map staat op het station dat wordt hersteld. Bestanden daar opslaan kan verwijderde bestanden overschrijven die nog niet zijn hersteld.

Toch daar opslaan?</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>The folder you chose belongs to the program&apos;s working folder, which is deleted when the program ends. Please choose another folder.</source>
        <translation>De gekozen map hoort bij de werkmap van het programma, die wordt verwijderd wanneer het programma sluit. Kies een andere map.</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>Recovering of selected files is completed.</source>
        <translation>Het herstel van de geselecteerde bestanden is voltooid.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 of %2 files could not be recovered.</source>
        <translation>%1 van %2 bestanden konden niet worden hersteld.</translation>
    </message>
</context>
<context>
    <name>RecoveryFileTreeModel</name>
    <message>
        <location filename="../src/recoveryfiletreemodel.cpp" line="+75"/>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Size</source>
        <translation>Grootte</translation>
    </message>
</context>
<context>
    <name>RecoveryResult</name>
    <message>
        <location filename="../src/recoveryresult.ui" line="+14"/>
        <source>Form</source>
        <translation>Formulier</translation>
    </message>
</context>
<context>
    <name>RecoverySelection</name>
    <message>
        <location filename="../src/recoveryselection.ui" line="+14"/>
        <source>Form</source>
        <translation>Formulier</translation>
    </message>
    <message>
        <location line="+138"/>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Opens the help for this page</source>
        <translation>Opent de help bij deze pagina</translation>
    </message>
    <message>
        <location line="+79"/>
        <location line="+105"/>
        <source>Recover your files</source>
        <translation>Bestandsherstel</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Where are your files?</source>
        <translation>Waar staan uw bestanden?</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>What files am I looking for?</source>
        <translation>Wat zoekt u?</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>All files</source>
        <translation>Alle bestanden</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Photos</source>
        <translation>Foto&apos;s</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Videos</source>
        <translation>Video&apos;s</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Tessaly Vaults</source>
        <translation>Tessaly Vaults</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>More Options</source>
        <translation>Meer opties</translation>
    </message>
    <message>
        <location line="+28"/>
        <location filename="../src/recoveryselection.cpp" line="+93"/>
        <source>Recover my files</source>
        <translation>Herstellen</translation>
    </message>
    <message>
        <location line="+119"/>
        <source>© VYR Security. All rights reserved.</source>
        <translation>© VYR Security. Alle rechten voorbehouden.</translation>
    </message>
    <message>
        <location filename="../src/recoveryselection.cpp" line="-38"/>
        <source>Strongbins</source>
        <translation>Strongbins</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Select external drive</source>
        <translation>Kies een station</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>External drive not found</source>
        <translation>Geen station gevonden</translation>
    </message>
    <message>
        <location line="+121"/>
        <source>Your files are still being downloaded. A new search would remove what the download still reads: please wait until it has finished.</source>
        <translation>Uw bestanden worden nog gedownload. Een nieuwe zoekopdracht zou verwijderen wat de download nog leest: wacht tot deze klaar is.</translation>
    </message>
</context>
<context>
    <name>ScanErrorReport</name>
    <message>
        <location filename="../src/scanerrorreport.cpp" line="+94"/>
        <source>The desktop was asked for access to the drive, but no password prompt could be shown: no authentication agent is running. Start the program in a desktop session, whose agent shows the prompt, or install the udev rule described below.</source>
        <translation>Het bureaublad is om toegang tot het station gevraagd, maar er kon geen wachtwoordvraag worden getoond: er draait geen authenticatieagent. Start het programma in een bureaubladsessie, waarvan de agent de vraag toont, of installeer de hieronder beschreven udev-regel.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The drive is in use, so the desktop&apos;s disk service (udisks2) could not open it. Unmount the drive (in the file manager, the eject or unmount button beside it, or &quot;udisksctl unmount -b %1&quot;), leave it plugged in and start the scan again.</source>
        <translation>Het station is in gebruik, dus de schijfdienst van het bureaublad (udisks2) kon het niet openen. Ontkoppel het station (in bestandsbeheer met de uitwerp- of ontkoppelknop ernaast, of met ‘udisksctl unmount -b %1’), laat het aangesloten en start de scan opnieuw.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The desktop&apos;s disk service (udisks2) handed over something other than the drive, so nothing was read.</source>
        <translation>De schijfdienst van het bureaublad (udisks2) gaf iets anders dan het station, dus er is niets gelezen.</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>The desktop could not be asked for access to the drive: there is no udisks2 service.</source>
        <translation>Het bureaublad kon niet om toegang tot het station worden gevraagd: er is geen udisks2-dienst.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The desktop was asked for access to the drive, but its disk service (udisks2) could not open it.</source>
        <translation>Het bureaublad is om toegang tot het station gevraagd, maar de schijfdienst (udisks2) kon het niet openen.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Scan error: you may not read the drive %1</source>
        <translation>Scanfout: u mag het station %1 niet lezen</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Scan error: %1</source>
        <translation>Scanfout: %1</translation>
    </message>
    <message>
        <location line="-70"/>
        <source>To read USB drives such as %1 without being asked, an administrator can install the udev rule that comes with this program (see &quot;Read access to USB drives&quot; in the README), after which you unplug the drive and plug it in again; or add your user to the &quot;disk&quot; group, after which you log in again.</source>
        <translation>Om USB-stations zoals %1 te lezen zonder dat erom gevraagd wordt, kan een beheerder de udev-regel installeren die bij dit programma hoort (zie &quot;Read access to USB drives&quot; in de README), waarna u het station loskoppelt en weer aansluit; of uw gebruiker toevoegen aan de groep &quot;disk&quot;, waarna u opnieuw inlogt.</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>The system refused access to the drive: its policy does not let you open it, or the password given was not accepted. Asking again helps only if you can give an administrator&apos;s password; otherwise ask an administrator for the access described below.</source>
        <translation>Het systeem heeft de toegang tot het station geweigerd: het beleid staat u niet toe het te openen, of het ingevoerde wachtwoord werd niet aanvaard. Opnieuw vragen helpt alleen als u het wachtwoord van een beheerder kunt invoeren; vraag anders een beheerder om de hieronder beschreven toegang.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The password prompt for the drive was closed without an answer, so the drive was not opened. Start the scan again and enter an administrator&apos;s password when the desktop asks for it.</source>
        <translation>De wachtwoordvraag voor het station is zonder antwoord gesloten, dus het station is niet geopend. Start de scan opnieuw en voer het wachtwoord van een beheerder in wanneer het bureaublad erom vraagt.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>You may not read the drive %1.</source>
        <translation>U mag het station %1 niet lezen.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Scan error: access to the drive %1 was refused</source>
        <translation>Scanfout: toegang tot het station %1 is geweigerd</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scan error: the password prompt for the drive %1 was dismissed</source>
        <translation>Scanfout: de wachtwoordvraag voor het station %1 is gesloten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scan error: no password prompt could be shown for the drive %1</source>
        <translation>Scanfout: voor het station %1 kon geen wachtwoordvraag worden getoond</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scan error: the drive %1 is in use</source>
        <translation>Scanfout: het station %1 is in gebruik</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The scan found no files because of errors.</source>
        <translation>De scan heeft door fouten geen bestanden gevonden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The scan ended with errors; some files may be missing.</source>
        <translation>De scan is met fouten beëindigd; sommige bestanden kunnen ontbreken.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file system on the drive looks damaged: nothing on it could be listed, so the scan found no files.</source>
        <translation>Het bestandssysteem van het station lijkt beschadigd: er kon niets op worden weergegeven, dus de scan heeft geen bestanden gevonden.</translation>
    </message>
    <message numerus="yes">
        <location line="+14"/>
        <source>(%n more)</source>
        <translation>
            <numerusform>(nog %n)</numerusform>
            <numerusform>(nog %n)</numerusform>
        </translation>
    </message>
</context>
</TS>
