<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>About</name>
    <message>
        <location filename="../src/about.ui" line="+81"/>
        <source>Summary</source>
        <translation>Résumé</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <location filename="../src/about.cpp" line="+16"/>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Copyright © 2026 %1. All rights reserved.

Provided &quot;as is&quot;, without any warranty and without liability for any loss.</source>
        <translation>Copyright © 2026 %1. Tous droits réservés.

Fourni « tel quel », sans aucune garantie et sans responsabilité pour toute perte.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>System Default Language</source>
        <translation>Langue par défaut du système</translation>
    </message>
</context>
<context>
    <name>CopyThread</name>
    <message>
        <location filename="../modules/SleuthkitRecovery/copythread.cpp" line="+146"/>
        <location line="+37"/>
        <source>Can&apos;t read file %1!</source>
        <translation>Impossible de lire le fichier %1 !</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>Can&apos;t write to file %1!</source>
        <translation>Impossible d&apos;écrire dans le fichier %1 !</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>%1 doesn&apos;t exist!</source>
        <translation>%1 n&apos;existe pas !</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Can&apos;t open encrypt file %1 </source>
        <translation>Impossible d&apos;ouvrir le fichier chiffré %1 </translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+6"/>
        <source>Can&apos;t open file %1 to write!</source>
        <translation>Impossible d&apos;ouvrir le fichier %1 en écriture !</translation>
    </message>
</context>
<context>
    <name>DetailsPanel</name>
    <message>
        <location filename="../src/detailspanel.ui" line="+80"/>
        <source>File Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>File Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Create date:</source>
        <translation>Créé le :</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Dimension:</source>
        <translation>Dimensions :</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Camera:</source>
        <translation>Appareil :</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Lat,Long:</source>
        <translation>Lat., long. :</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Duration:</source>
        <translation>Durée :</translation>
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
&lt;h3&gt;VYR Recovery : contrat de licence utilisateur final&lt;/h3&gt;
&lt;p&gt;Veuillez lire ce contrat avant d&apos;utiliser VYR Recovery (« le programme »). Il est conclu entre vous et VYR Security (« l&apos;éditeur »). En cochant la case ci-dessous et en appuyant sur Suivant, vous l&apos;acceptez. Si vous ne l&apos;acceptez pas, fermez cette fenêtre ; le programme se terminera alors sans avoir lu aucun disque.&lt;/p&gt;
&lt;h4&gt;1. Ce que vous pouvez faire&lt;/h4&gt;
&lt;p&gt;L&apos;éditeur vous concède une licence personnelle, non exclusive et non transférable vous permettant d&apos;installer le programme sur les ordinateurs que vous possédez ou dont vous avez la maîtrise, et de l&apos;utiliser pour récupérer des fichiers.&lt;/p&gt;
&lt;h4&gt;2. Ce que vous ne pouvez pas faire&lt;/h4&gt;
&lt;p&gt;Vous ne pouvez pas vendre, louer, prêter ni concéder en sous-licence le programme, ni en retirer les mentions de droit d&apos;auteur ou de marque, ni le désassembler au-delà de ce que la loi de votre pays autorise expressément.&lt;/p&gt;
&lt;h4&gt;3. Les disques que vous explorez&lt;/h4&gt;
&lt;p&gt;N&apos;utilisez le programme que sur des disques qui vous appartiennent ou que leur propriétaire vous a autorisé à explorer. Les fichiers récupérés peuvent être privés ou protégés ; vous êtes responsable de l&apos;usage que vous en faites.&lt;/p&gt;
&lt;h4&gt;4. Vos fichiers et votre vie privée&lt;/h4&gt;
&lt;p&gt;Le programme ne fait que lire le disque que vous choisissez ; il n&apos;y écrit jamais. Les fichiers trouvés sont conservés chiffrés dans un dossier de travail sur votre propre ordinateur jusqu&apos;à ce que vous les exportiez, et ce dossier est supprimé à la fermeture du programme. Le programme n&apos;envoie aucun de vos fichiers nulle part. Pour rechercher une version plus récente, il interroge le serveur de l&apos;éditeur en ne lui communiquant que la version du programme, le type de système d&apos;exploitation et votre langue.&lt;/p&gt;
&lt;h4&gt;5. Absence de garantie&lt;/h4&gt;
&lt;p&gt;Le programme est fourni « en l&apos;état », sans garantie d&apos;aucune sorte, expresse ou implicite, y compris d&apos;adéquation à un usage particulier. Les fichiers qui ont été écrasés ne peuvent pas être récupérés, et l&apos;éditeur ne promet pas qu&apos;un fichier sera retrouvé ni qu&apos;il sera complet.&lt;/p&gt;
&lt;h4&gt;6. Limitation de responsabilité&lt;/h4&gt;
&lt;p&gt;Dans toute la mesure permise par la loi, l&apos;éditeur n&apos;est responsable d&apos;aucun dommage ni d&apos;aucune perte, y compris la perte de données, de bénéfices ou de temps, résultant de l&apos;utilisation du programme ou de l&apos;impossibilité de l&apos;utiliser.&lt;/p&gt;
&lt;h4&gt;7. Fin du contrat&lt;/h4&gt;
&lt;p&gt;Ce contrat reste en vigueur jusqu&apos;à ce qu&apos;il y soit mis fin. Il prend fin immédiatement si vous en enfreignez l&apos;une des clauses ; vous devez alors supprimer le programme de vos ordinateurs.&lt;/p&gt;
&lt;h4&gt;8. Intégralité du contrat&lt;/h4&gt;
&lt;p&gt;Ce contrat constitue l&apos;intégralité de l&apos;accord entre vous et l&apos;éditeur concernant le programme. Si l&apos;une de ses clauses ne peut être appliquée, les autres restent valables.&lt;/p&gt;
&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>I accept the license terms</source>
        <translation>J&apos;accepte les termes de la licence</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <location filename="../src/eula.cpp" line="+31"/>
        <source>End User License Agreement</source>
        <translation>Contrat de licence utilisateur final</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <location filename="../src/help.ui" line="+14"/>
        <location filename="../src/help.cpp" line="+98"/>
        <source>Salvora - Help</source>
        <translation>Salvora - Aide</translation>
    </message>
    <message>
        <location filename="../src/help.cpp" line="-13"/>
        <source>help.html</source>
        <comment>file name of the help page in this language</comment>
        <translation>help_fr.html</translation>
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
        <translation>Endommagé</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not checked</source>
        <translation>Non vérifié</translation>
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
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+3"/>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+3"/>
        <source>Check For Update</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <location filename="../src/mainwindow.cpp" line="+351"/>
        <source>System Default</source>
        <translation>Langue du système</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Language changed to %1</source>
        <translation>Langue changée : %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>This is the latest version of this product.</source>
        <translation>Vous utilisez la dernière version de ce produit.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The check for updates could not be made. Please check your connection to the internet and try again.</source>
        <translation>La vérification des mises à jour n&apos;a pas pu être effectuée. Vérifiez votre connexion à Internet et réessayez.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Are you sure that you want to close the application?</source>
        <translation>Voulez-vous vraiment fermer l&apos;application ?</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <location filename="../src/options.ui" line="+25"/>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Language Settings</source>
        <translation>Paramètres de langue</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Preferred language:</source>
        <translation>Langue préférée :</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>File Extraction</source>
        <translation>Extraction des fichiers</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Extract to full original path</source>
        <translation>Extraire vers le chemin d&apos;origine complet</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Photo</source>
        <translation>Photo</translation>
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
        <translation>Vidéo</translation>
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
        <translation>Autres</translation>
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
        <translation>Archive</translation>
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
        <translation>Extension personnalisée</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <location filename="../src/options.cpp" line="+16"/>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>System Language</source>
        <translation>Langue du système</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <location filename="../src/progressdialog.ui" line="+26"/>
        <source>Recovery Progress</source>
        <translation>Progression de la récupération</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Total Recovery Progress</source>
        <translation>Progression totale de la récupération</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Finishing current recovery step, please wait….</source>
        <translation>Fin de l&apos;étape de récupération en cours, veuillez patienter….</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Current File Name:</source>
        <translation>Fichier en cours :</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Estimated Time Remaining:</source>
        <translation>Temps restant estimé :</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../src/progressdialog.cpp" line="+64"/>
        <source>Total Download Progress</source>
        <translation>Progression totale du téléchargement</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../src/itemroles.cpp" line="-12"/>
        <source>Photo</source>
        <translation type="unfinished">Photo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Video</source>
        <translation type="unfinished">Vidéo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Other</source>
        <translation type="unfinished">Autres</translation>
    </message>
</context>
<context>
    <name>RecoverFilesWidget</name>
    <message>
        <location filename="../src/recoverfileswidget.ui" line="+20"/>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Drive selection</source>
        <translation>Choix du lecteur</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Hides or shows the drive and file-type selection</source>
        <translation>Masque ou affiche le choix du lecteur et des types de fichiers</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Folder view</source>
        <translation>Vue par dossiers</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shows the found files in their folders</source>
        <translation>Affiche les fichiers trouvés dans leurs dossiers</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Tile view</source>
        <translation>Vue en mosaïque</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shows the found files as tiles</source>
        <translation>Affiche les fichiers trouvés en mosaïque</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>List view</source>
        <translation>Vue en liste</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shows the found files as a list</source>
        <translation>Affiche les fichiers trouvés en liste</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>0 of 0</source>
        <translation>0 sur 0</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Photos</source>
        <translation>Photos</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Videos</source>
        <translation>Vidéos</translation>
    </message>
    <message>
        <location line="+64"/>
        <location line="+30"/>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <location line="-27"/>
        <source>Ticks or unticks every file shown</source>
        <translation>Coche ou décoche tous les fichiers affichés</translation>
    </message>
    <message>
        <location line="+115"/>
        <location line="+65"/>
        <location line="+39"/>
        <source>Found files</source>
        <translation>Fichiers trouvés</translation>
    </message>
    <message>
        <location line="+57"/>
        <location line="+27"/>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <location line="+53"/>
        <location line="+10"/>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <location line="+168"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Opens the help for this page</source>
        <translation>Ouvre l&apos;aide de cette page</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Selected files:</source>
        <translation>Sélection :</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Selected files</source>
        <translation>Fichiers sélectionnés</translation>
    </message>
    <message>
        <location filename="../src/exportcontroller.cpp" line="+98"/>
        <location line="+11"/>
        <location line="+83"/>
        <source>Recover files</source>
        <translation>Récupérer des fichiers</translation>
    </message>
    <message>
        <location line="-82"/>
        <source>The folder you chose is on the drive being recovered. Saving files there can overwrite deleted files that have not been recovered yet.

Save there anyway?</source>
        <translation>Le dossier choisi se trouve sur le lecteur en cours de récupération. Y enregistrer des fichiers peut écraser des fichiers supprimés qui n&apos;ont pas encore été récupérés.

Enregistrer quand même à cet endroit ?</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>The folder you chose belongs to the program&apos;s working folder, which is deleted when the program ends. Please choose another folder.</source>
        <translation>Le dossier choisi fait partie du dossier de travail du programme, qui est supprimé à la fermeture du programme. Veuillez choisir un autre dossier.</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>Recovering of selected files is completed.</source>
        <translation>La récupération des fichiers sélectionnés est terminée.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 of %2 files could not be recovered.</source>
        <translation>%1 fichiers sur %2 n&apos;ont pas pu être récupérés.</translation>
    </message>
</context>
<context>
    <name>RecoveryFileTreeModel</name>
    <message>
        <location filename="../src/recoveryfiletreemodel.cpp" line="+75"/>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
</context>
<context>
    <name>RecoveryResult</name>
    <message>
        <location filename="../src/recoveryresult.ui" line="+14"/>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>RecoverySelection</name>
    <message>
        <location filename="../src/recoveryselection.ui" line="+14"/>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <location line="+138"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Opens the help for this page</source>
        <translation>Ouvre l&apos;aide de cette page</translation>
    </message>
    <message>
        <location line="+79"/>
        <location line="+105"/>
        <source>Recover your files</source>
        <translation>Récupération</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Where are your files?</source>
        <translation>Où sont vos fichiers ?</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>What files am I looking for?</source>
        <translation>Que cherchez-vous ?</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Photos</source>
        <translation>Photos</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Videos</source>
        <translation>Vidéos</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Tessaly Vaults</source>
        <translation>Tessaly Vaults</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>More Options</source>
        <translation>Plus d&apos;options</translation>
    </message>
    <message>
        <location line="+28"/>
        <location filename="../src/recoveryselection.cpp" line="+93"/>
        <source>Recover my files</source>
        <translation>Récupérer</translation>
    </message>
    <message>
        <location line="+119"/>
        <source>© VYR Security. All rights reserved.</source>
        <translation>© VYR Security. Tous droits réservés.</translation>
    </message>
    <message>
        <location filename="../src/recoveryselection.cpp" line="-38"/>
        <source>Strongbins</source>
        <translation>Strongbins</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Select external drive</source>
        <translation>Choisissez un lecteur</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>External drive not found</source>
        <translation>Aucun lecteur trouvé</translation>
    </message>
    <message>
        <location line="+121"/>
        <source>Your files are still being downloaded. A new search would remove what the download still reads: please wait until it has finished.</source>
        <translation>Vos fichiers sont encore en cours de téléchargement. Une nouvelle recherche supprimerait ce que le téléchargement lit encore : veuillez attendre qu&apos;il soit terminé.</translation>
    </message>
</context>
<context>
    <name>ScanErrorReport</name>
    <message>
        <location filename="../src/scanerrorreport.cpp" line="+94"/>
        <source>The desktop was asked for access to the drive, but no password prompt could be shown: no authentication agent is running. Start the program in a desktop session, whose agent shows the prompt, or install the udev rule described below.</source>
        <translation>Le bureau a été sollicité pour accéder au lecteur, mais aucune demande de mot de passe n&apos;a pu être affichée : aucun agent d&apos;authentification n&apos;est lancé. Démarrez le programme dans une session de bureau, dont l&apos;agent affiche la demande, ou installez la règle udev décrite ci-dessous.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The drive is in use, so the desktop&apos;s disk service (udisks2) could not open it. Unmount the drive (in the file manager, the eject or unmount button beside it, or &quot;udisksctl unmount -b %1&quot;), leave it plugged in and start the scan again.</source>
        <translation>Le lecteur est en cours d&apos;utilisation, le service de disques du bureau (udisks2) n&apos;a donc pas pu l&apos;ouvrir. Démontez le lecteur (dans le gestionnaire de fichiers, le bouton d&apos;éjection ou de démontage à côté de lui, ou « udisksctl unmount -b %1 »), laissez-le branché et relancez l&apos;analyse.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The desktop&apos;s disk service (udisks2) handed over something other than the drive, so nothing was read.</source>
        <translation>Le service de disques du bureau (udisks2) a fourni autre chose que le lecteur, rien n&apos;a donc été lu.</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>The desktop could not be asked for access to the drive: there is no udisks2 service.</source>
        <translation>Le bureau n&apos;a pas pu être sollicité pour accéder au lecteur : aucun service udisks2 n&apos;est présent.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The desktop was asked for access to the drive, but its disk service (udisks2) could not open it.</source>
        <translation>Le bureau a été sollicité pour accéder au lecteur, mais son service de disques (udisks2) n&apos;a pas pu l&apos;ouvrir.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Scan error: you may not read the drive %1</source>
        <translation>Erreur d&apos;analyse : vous n&apos;avez pas le droit de lire le lecteur %1</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Scan error: %1</source>
        <translation>Erreur d&apos;analyse : %1</translation>
    </message>
    <message>
        <location line="-70"/>
        <source>To read USB drives such as %1 without being asked, an administrator can install the udev rule that comes with this program (see &quot;Read access to USB drives&quot; in the README), after which you unplug the drive and plug it in again; or add your user to the &quot;disk&quot; group, after which you log in again.</source>
        <translation>Pour lire les clés USB comme %1 sans qu&apos;on vous le demande, un administrateur peut installer la règle udev fournie avec ce programme (voir « Read access to USB drives » dans le README), après quoi vous débranchez le lecteur et le rebranchez ; ou ajouter votre utilisateur au groupe « disk », après quoi vous vous reconnectez.</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>The system refused access to the drive: its policy does not let you open it, or the password given was not accepted. Asking again helps only if you can give an administrator&apos;s password; otherwise ask an administrator for the access described below.</source>
        <translation>Le système a refusé l&apos;accès au lecteur : sa politique ne vous permet pas de l&apos;ouvrir, ou le mot de passe saisi n&apos;a pas été accepté. Redemander n&apos;aide que si vous pouvez saisir le mot de passe d&apos;un administrateur ; sinon, demandez à un administrateur l&apos;accès décrit ci-dessous.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The password prompt for the drive was closed without an answer, so the drive was not opened. Start the scan again and enter an administrator&apos;s password when the desktop asks for it.</source>
        <translation>La demande de mot de passe pour le lecteur a été fermée sans réponse, le lecteur n&apos;a donc pas été ouvert. Relancez l&apos;analyse et saisissez le mot de passe d&apos;un administrateur lorsque le bureau le demande.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>You may not read the drive %1.</source>
        <translation>Vous n&apos;avez pas le droit de lire le lecteur %1.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Scan error: access to the drive %1 was refused</source>
        <translation>Erreur d&apos;analyse : l&apos;accès au lecteur %1 a été refusé</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scan error: the password prompt for the drive %1 was dismissed</source>
        <translation>Erreur d&apos;analyse : la demande de mot de passe pour le lecteur %1 a été fermée</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scan error: no password prompt could be shown for the drive %1</source>
        <translation>Erreur d&apos;analyse : aucune demande de mot de passe n&apos;a pu être affichée pour le lecteur %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scan error: the drive %1 is in use</source>
        <translation>Erreur d&apos;analyse : le lecteur %1 est en cours d&apos;utilisation</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The scan found no files because of errors.</source>
        <translation>L&apos;analyse n&apos;a trouvé aucun fichier à cause d&apos;erreurs.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The scan ended with errors; some files may be missing.</source>
        <translation>L&apos;analyse s&apos;est terminée avec des erreurs ; certains fichiers peuvent manquer.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file system on the drive looks damaged: nothing on it could be listed, so the scan found no files.</source>
        <translation>Le système de fichiers du lecteur semble endommagé : rien n&apos;a pu y être listé, l&apos;analyse n&apos;a donc trouvé aucun fichier.</translation>
    </message>
    <message numerus="yes">
        <location line="+14"/>
        <source>(%n more)</source>
        <translation>
            <numerusform>(%n de plus)</numerusform>
            <numerusform>(%n de plus)</numerusform>
        </translation>
    </message>
</context>
</TS>
